// The bare SDL2 loop the game's window figures are compared with: a 540 x 960 window whose
// renderer is made as the game's is, cleared and presented once per wake-up (--wait, the default:
// after draining the events) or continuously (--spin). Prints the game's --frame-stats line.
#include <SDL.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

// As the game does: where GL rasterises on the CPU and no driver was named, draw in software.
static bool GlDrawsOnTheCpu() {
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name =
        getString && SDL_GL_GetCurrentContext() ? getString(0x1F01) : nullptr;
    const char* gl = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(gl, soft)) return true;
    return false;
}

static double PeakRssMiB() {
    rusage use{};
    return getrusage(RUSAGE_SELF, &use) == 0 ? double(use.ru_maxrss) / 1024.0 : 0;
}

int main(int argc, char** argv) {
    using Clock = std::chrono::steady_clock;
    bool spin = argc > 1 && std::strcmp(argv[1], "--spin") == 0;
    double seconds = argc > 2 ? std::atof(argv[2]) : 10;
    auto ms = [](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count();
    };
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540,
                                     960, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r =
        SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (r && !(asked && *asked) && GlDrawsOnTheCpu()) {
        SDL_DestroyRenderer(r);
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        r = nullptr;
    }
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    std::vector<double> frames;
    double firstShown = 0;
    auto start = Clock::now(), wake = start;
    for (bool quit = false; !quit && ms(Clock::now() - start) < seconds * 1000;) {
        if (!spin) SDL_WaitEventTimeout(nullptr, 100);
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
    std::fprintf(stderr,
                 "frame-stats: frames=%zu median_ms=%.2f p99_ms=%.2f worst_ms=%.2f cpu_s=%.2f "
                 "wall_s=%.2f peak_rss_mib=%.2f scene0_shown_monotonic_ms=%.2f\n",
                 s.size(), at(0.5), at(0.99), s.back(), double(std::clock()) / CLOCKS_PER_SEC,
                 ms(Clock::now() - start) / 1000, PeakRssMiB(), firstShown);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(w);
    SDL_Quit();
}
