// The bare SDL2 loop the game's window figures are compared with: a 540 x 960 window on the
// renderer the game draws with where GL rasterises on the CPU (SDL's software renderer, shown
// straight on the window without framebuffer acceleration), cleared and presented
//   --paced  60 times a second, events read before each frame and a moving pointer ignored, as
//            the game's frame loop does while it animates: the like-for-like floor;
//   --wait   once per wake-up, after draining the events (the default; every pointer event wakes
//            it, so it draws more often than the game under a moving hand);
//   --spin   continuously.
// SDL_RENDER_DRIVER=NAME draws with that renderer instead. Prints the game's --frame-stats line.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>
#include <vector>

static double PeakRssMiB() {
    rusage use{};
    return getrusage(RUSAGE_SELF, &use) == 0 ? double(use.ru_maxrss) / 1024.0 : 0;
}

enum class Pace { wait, spin, paced };

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    std::string_view mode = argc > 1 ? argv[1] : "--wait";
    Pace pace = mode == "--spin" ? Pace::spin : mode == "--paced" ? Pace::paced : Pace::wait;
    double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                     960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    SDL_Renderer* r = asked && *asked ? SDL_CreateRenderer(w, -1, SDL_RENDERER_PRESENTVSYNC)
                                      : SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return 1;
    }
    if (pace == Pace::paced) SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    const double frameMs = 1000.0 / 60;
    std::vector<double> frames;
    double firstShown = 0;
    auto start = Clock::now(), wake = start;
    double due = 0;  // ms after start at which the next paced frame is drawn
    for (bool quit = false; !quit && ms(Clock::now() - start) < seconds * 1000;) {
        if (pace == Pace::wait) SDL_WaitEventTimeout(nullptr, 100);
        if (pace == Pace::paced) {
            double left = due - ms(Clock::now() - start);
            if (left > 0) SDL_Delay(Uint32(std::ceil(left)));
            due = std::max(due + frameMs, ms(Clock::now() - start));
        }
        for (SDL_Event e; SDL_PollEvent(&e);) quit |= e.type == SDL_QUIT;
        wake = Clock::now();
        SDL_SetRenderDrawColor(r, 30, 42, 58, 255);
        SDL_RenderClear(r);
        SDL_RenderPresent(r);
        frames.push_back(ms(Clock::now() - wake));
        if (!firstShown) firstShown = ms(Clock::now().time_since_epoch());
    }
    std::vector<double> s = frames;
    std::sort(s.begin(), s.end());
    auto at = [&](double q) {
        return s[std::clamp<size_t>(size_t(q * s.size() + 0.999), 1, s.size()) - 1];
    };
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::fprintf(stderr,
                 "frame-stats: frames=%zu median_ms=%.2f p99_ms=%.2f worst_ms=%.2f cpu_s=%.2f "
                 "wall_s=%.2f peak_rss_mib=%.2f scene0_shown_monotonic_ms=%.2f renderer=%s\n",
                 s.size(), at(0.5), at(0.99), s.back(), double(std::clock()) / CLOCKS_PER_SEC,
                 ms(Clock::now() - start) / 1000, PeakRssMiB(), firstShown, info.name);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
}
