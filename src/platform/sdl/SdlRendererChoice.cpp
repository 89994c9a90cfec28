/*
 * Decides whether frames are drawn by a GPU or by SDL's software renderer, and makes the renderer
 * accordingly. Facts read from the window and the environment settle clear cases at once;
 * otherwise a child process tries GL first, so that a hanging or failing driver harms that process
 * and not the game. ChooseRenderer hands back a future that carries the plan, the reason for it
 * and whether the GL library is already loaded. MakeRenderer then carries the plan out on the
 * window, and checks GL in the process itself where the plan left the question open.
 */
#include "platform/sdl/SdlRendererChoice.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <system_error>

#include "engine/Log.h"

#if defined(__linux__) && !defined(__ANDROID__) && !defined(__EMSCRIPTEN__)
#define TT_GL_PROBE_PROCESS 1
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
extern char** environ;
#endif

namespace sdl {

namespace {

// Compares at each offset with a length limit, because neither view need end in a null character.
// An empty part is found in any text.
bool HasCi(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (size_t i = 0; i + part.size() <= text.size(); ++i)
        if (SDL_strncasecmp(text.data() + i, part.data(), part.size()) == 0) return true;
    return false;
}

// Mesa reads LIBGL_ALWAYS_SOFTWARE as a boolean: 1, y, yes, true.
bool SoftwareGlForced() {
    const char* v = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    if (!v) return false;
    for (const char* yes : {"1", "y", "yes", "true"})
        if (SDL_strcasecmp(v, yes) == 0) return true;
    return false;
}

// Tells "none" from "unknown": only an X11 display that was asked and has none of the extensions
// gives none, which PlanBeforeLoadingGl takes as grounds for software. A missing window, another
// video system or a build without X11 gives unknown, which rules nothing out.
DirectRendering DirectRenderingOf(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL_GetWindowWMInfo reads the version to learn which layout of the struct the caller has, so
    // it must be filled in first.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11)
        return DirectRendering::unknown;
    // Mesa draws with a GPU on X only through DRI3 or DRI2; NVIDIA's GL has its own extension.
    // A server with none of them (Xvfb, a VNC server) gets GL drawn on the CPU.
    for (const char* ext : {"DRI3", "DRI2", "NV-GLX"}) {
        int opcode = 0, event = 0, error = 0;
        if (XQueryExtension(wm.info.x11.display, ext, &opcode, &event, &error))
            return DirectRendering::offered;
    }
    return DirectRendering::none;
#else
    (void)window;
    return DirectRendering::unknown;
#endif
}

}  // namespace

// The order is the precedence: a driver asked for by name wins even where GL is forced onto the
// CPU or there is no display. Only when nothing speaks against GL is it worth a probe, or a check
// in the process where no probe can run.
RendererPlan PlanBeforeLoadingGl(const DisplayFacts& facts) {
    if (!facts.askedDriver.empty()) return RendererPlan::named;
    // Without a display there is nothing to accelerate.
    if (facts.videoDriver == "offscreen" || facts.videoDriver == "dummy")
        return RendererPlan::software;
    if (facts.softwareGlForced || facts.direct == DirectRendering::none)
        return RendererPlan::software;
    return facts.canProbe ? RendererPlan::probe : RendererPlan::checkInProcess;
}

// Looks for the names anywhere in the string, since drivers add details around them: "llvmpipe
// (LLVM, 256 bits)" matches the first one.
bool RasterisesOnCpu(std::string_view glRenderer) {
    for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast",
                                  "SwiftShader", "Basic Render Driver"})
        if (HasCi(glRenderer, soft)) return true;
    return false;
}

// A probe that ran and brought no usable GL counts against GL, while one that never ran says
// nothing about the driver, so the check moves into the process.
RendererPlan PlanFromProbe(const ProbeAnswer& answer) {
    switch (answer.outcome) {
        case ProbeAnswer::Outcome::gl:
            // A context that names no renderer is not one to trust with the frames.
            return answer.glRenderer.empty() || RasterisesOnCpu(answer.glRenderer)
                       ? RendererPlan::software
                       : RendererPlan::gpu;
        case ProbeAnswer::Outcome::noGl:
        case ProbeAnswer::Outcome::timedOut:
            return RendererPlan::software;
        case ProbeAnswer::Outcome::notRun:
            break;
    }
    return RendererPlan::checkInProcess;
}

DisplayFacts ReadDisplayFacts(SDL_Window* window) {
    DisplayFacts facts;
    const char* video = SDL_GetCurrentVideoDriver();
    facts.videoDriver = video ? video : "";
    const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    facts.askedDriver = asked ? asked : "";
    facts.softwareGlForced = SoftwareGlForced();
    facts.direct = DirectRenderingOf(window);
#if TT_GL_PROBE_PROCESS
    facts.canProbe = true;
#endif
    return facts;
}

// The probe beside the running executable comes before the path built in at compile time. The
// error_code overloads turn a failed lookup into "not found" instead of an exception; an empty
// path makes GlProbe start nothing.
std::filesystem::path ProbeProgram() {
    constexpr const char* name = "twintiles-gl-probe";
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_regular_file(self.parent_path() / name, ec))
        return self.parent_path() / name;
#ifdef TT_GL_PROBE
    if (std::filesystem::is_regular_file(TT_GL_PROBE, ec)) return TT_GL_PROBE;
#endif
    return {};
}

namespace {

// A probe whose GL driver hangs is given up on; a cold start of a real one takes well under this.
constexpr std::chrono::seconds probeLimit{5};

// Whether the plan will need the desktop GL library, so that loading it early, off the frame
// thread, is not wasted. A software plan never loads it.
bool LoadsGlAhead(const DisplayFacts& facts, RendererPlan plan) {
    if (facts.videoDriver != "x11") return false;
    // GL ES may load another library.
    if (plan == RendererPlan::named)
        return SDL_strcasecmp(facts.askedDriver.c_str(), "opengl") == 0;
    return plan == RendererPlan::gpu || plan == RendererPlan::checkInProcess;
}

// A failed load leaves the plan as it is and is only recorded in glLoaded.
RendererChoice Settled(const DisplayFacts& facts, RendererPlan plan, std::string why) {
    RendererChoice choice{plan, false, std::move(why)};
    if (LoadsGlAhead(facts, plan)) {
        choice.glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
        SDL_TLSCleanup();  // an error message SDL kept for this thread
    }
    return choice;
}

std::string WhySoftware(const DisplayFacts& facts) {
    if (facts.softwareGlForced) return "LIBGL_ALWAYS_SOFTWARE asks for GL drawn on the CPU";
    if (facts.direct == DirectRendering::none)
        return "the display offers no GPU drawing (no DRI3, DRI2 or NVIDIA GL), so GL would "
               "draw on the CPU";
    return "no display to accelerate";
}

// For checkInProcess the text is never empty, and MakeRenderer relies on that to warn only when a
// probe was meant to run and did not.
std::string WhyPlan(const ProbeAnswer& answer, RendererPlan plan) {
    if (plan == RendererPlan::gpu) return "";
    switch (answer.outcome) {
        case ProbeAnswer::Outcome::gl:
            return "OpenGL draws on the CPU here (" + answer.glRenderer + ")";
        case ProbeAnswer::Outcome::noGl:
            return "no GL context can be made here";
        case ProbeAnswer::Outcome::timedOut:
            return "the GL probe gave no answer";
        case ProbeAnswer::Outcome::notRun:
            break;
    }
    return "the GL probe (twintiles-gl-probe) could not be started";
}

// A GL renderer whose driver rasterises on the CPU, found after it was made.
bool GlDrawsOnTheCpu(SDL_Renderer* r) {
    SDL_RendererInfo info{};
    // The prefix takes in the GL ES renderers too, such as "opengles2"; other backends have no GL
    // string to ask for.
    if (SDL_GetRendererInfo(r, &info) != 0 || std::string_view(info.name).rfind("opengl", 0) != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString || !SDL_GL_GetCurrentContext()) return false;
    constexpr unsigned glRenderer = 0x1F01;
    const unsigned char* name = getString(glRenderer);
    return name && RasterisesOnCpu(reinterpret_cast<const char*>(name));
}

// Shown straight on the window: with framebuffer acceleration on, SDL presents the software
// renderer's frames through a hidden GL renderer, GL driver and all.
Renderer Software(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return Renderer(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

// Falls back to software by itself, so the result is null only when both kinds fail.
Renderer Accelerated(SDL_Window* window) {
    Renderer r(
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (r) return r;
    Debug::LogWarning(std::string("no accelerated renderer (") + SDL_GetError() +
                      "); drawing in software");
    return Software(window);
}

}  // namespace

std::future<RendererChoice> ChooseRenderer(const DisplayFacts& facts) {
    RendererPlan plan = PlanBeforeLoadingGl(facts);
    if (plan != RendererPlan::probe) {
        // A deferred future runs Settled inside get(), on the thread that asks; a thread is
        // started only when there is a library to load.
        bool ahead = LoadsGlAhead(facts, plan);
        std::string why = plan == RendererPlan::software ? WhySoftware(facts) : "";
        return std::async(ahead ? std::launch::async : std::launch::deferred,
                          [facts, plan, why] { return Settled(facts, plan, why); });
    }
    // Started here, on the frame thread, as soon as the window is open; waited for on a worker.
    auto probe = std::make_shared<GlProbe>(ProbeProgram());
    // The lambda owns copies of the facts and a share of the probe, because it may outlive this
    // call and the caller's reference.
    return std::async(std::launch::async, [facts, probe] {
        ProbeAnswer answer = probe->Wait(probeLimit);
        RendererPlan settled = PlanFromProbe(answer);
        return Settled(facts, settled, WhyPlan(answer, settled));
    });
}

Renderer MakeRenderer(SDL_Window* window, const RendererChoice& choice) {
    if (choice.plan == RendererPlan::software) {
        Debug::Log(choice.why + ": drawing with the software renderer");
        return Software(window);
    }
    if (choice.plan == RendererPlan::checkInProcess && !choice.why.empty())
        Debug::LogWarning(choice.why + "; trying GL in the game itself");
    if (choice.plan == RendererPlan::named) {
        const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        if (asked && SDL_strcasecmp(asked, "software") == 0)
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return Accelerated(window);  // SDL makes the one named, whatever the flags
    }
    Renderer r = Accelerated(window);
    if (choice.plan == RendererPlan::checkInProcess && r && GlDrawsOnTheCpu(r.get())) {
        // The GL renderer has to go first: a window holds one renderer at a time. Should software
        // then fail, an accelerated one is made again, slow but drawing.
        r.reset();
        if (Renderer soft = Software(window)) {
            Debug::Log("OpenGL draws on the CPU here: drawing with the software renderer");
            return soft;
        }
        return Accelerated(window);
    }
    return r;
}

#if TT_GL_PROBE_PROCESS

GlProbe::GlProbe(const std::filesystem::path& program) {
    if (program.empty()) return;
    int fds[2];
    // Close-on-exec keeps both ends out of other programs the game starts; a stray copy of the
    // write end would hold off the end of file that Wait looks for. The copy made on descriptor 1
    // does not inherit the flag.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
    // What a failing GL driver says is the probe's answer, not the game's log.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    std::string path = program.string();
    char* argv[] = {path.data(), nullptr};
    pid_t pid = -1;
    bool started = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    // The parent's own write end must be closed as well, or read would never report the end of the
    // output.
    close(fds[1]);
    if (!started) {
        close(fds[0]);
        return;
    }
    pid_ = pid;
    out_ = fds[0];
}

// Has work only if Wait did not run to its end. Killing before waitpid keeps the wait short and
// leaves no zombie.
GlProbe::~GlProbe() {
    if (out_ >= 0) close(out_);
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

// Reads until the probe closes its output or the limit passes, then reaps it and judges the first
// line. "gl llvmpipe" and a newline gives gl with the name "llvmpipe"; output that ends without a
// full line gives noGl; silence up to the limit gives timedOut.
ProbeAnswer GlProbe::Wait(std::chrono::milliseconds limit) {
    ProbeAnswer answer;
    if (pid_ <= 0) return answer;
    using Clock = std::chrono::steady_clock;
    // A fixed end point, so that interrupted polls and output in small pieces cannot stretch the
    // limit.
    const auto end = Clock::now() + limit;
    std::string text;
    bool ended = false;  // the probe closed its output: it has exited
    while (!ended) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        if (left.count() <= 0) break;
        pollfd p{out_, POLLIN, 0};
        int ready = poll(&p, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        char buf[256];
        ssize_t n = read(out_, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        // Past 4096 bytes the output is still read but thrown away, so a talkative probe does not
        // block on a full pipe.
        if (n <= 0)
            ended = true;
        else if (text.size() < 4096)
            text.append(buf, size_t(n));
    }
    close(out_);
    out_ = -1;
    if (!ended) kill(pid_, SIGKILL);  // a hung GL driver is no answer
    waitpid(pid_, nullptr, 0);
    // Marks the child as reaped, so the destructor cannot signal a process that has since been
    // given the same number.
    pid_ = -1;
    std::string_view line(text);
    line = line.substr(0, line.find('\n'));
    // Only a line ended by a newline counts, as a name cut short could be misjudged. A full line
    // is accepted even if the probe hung afterwards and was killed.
    bool complete = text.find('\n') != std::string::npos;
    if (complete && line.rfind("gl ", 0) == 0) {
        answer.outcome = ProbeAnswer::Outcome::gl;
        answer.glRenderer = std::string(line.substr(3));
    } else {
        answer.outcome =
            ended || complete ? ProbeAnswer::Outcome::noGl : ProbeAnswer::Outcome::timedOut;
    }
    return answer;
}

#else

// Without probe processes Wait gives a default answer at once, and ReadDisplayFacts does not set
// canProbe.
GlProbe::GlProbe(const std::filesystem::path&) {}
GlProbe::~GlProbe() = default;
ProbeAnswer GlProbe::Wait(std::chrono::milliseconds) { return {}; }

#endif

}  // namespace sdl
