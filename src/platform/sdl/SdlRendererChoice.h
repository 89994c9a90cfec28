#pragma once
// Which renderer the window draws with. Where GL rasterises on the CPU (llvmpipe and its kin: a
// virtual machine, a remote or virtual display) SDL's software renderer costs a fraction of the
// CPU for the same frames. Loading a GL driver only to learn that leaves tens of MiB of it in the
// process, so the game finds out first from what the display offers and, when that cannot tell,
// from a short child process that makes a GL context and reports what it got.
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <string_view>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

// Whether the display server lets a client draw with a GPU directly (DRI2, DRI3 or NVIDIA's GLX).
enum class DirectRendering { none, offered, unknown };

// What is known before any GL is loaded.
struct DisplayFacts {
    std::string videoDriver;        // SDL's video driver in use
    std::string askedDriver;        // the renderer named by SDL_RENDER_DRIVER, "" for none
    bool softwareGlForced = false;  // LIBGL_ALWAYS_SOFTWARE
    DirectRendering direct = DirectRendering::unknown;
    bool canProbe = false;  // a probe process can be started on this system
};

enum class RendererPlan {
    named,           // the one SDL_RENDER_DRIVER names
    software,        // SDL's software renderer, shown straight on the window
    gpu,             // the accelerated renderer, trusted to draw on a GPU
    probe,           // undecided until the probe answers
    checkInProcess,  // make the accelerated renderer, then drop it if its GL runs on the CPU
};

RendererPlan PlanBeforeLoadingGl(const DisplayFacts& facts);

struct ProbeAnswer {
    enum class Outcome {
        gl,        // a context was made; `glRenderer` is its GL_RENDERER
        noGl,      // the probe could make no context, or died
        timedOut,  // no answer in time (it was killed)
        notRun,    // the probe could not be started
    };
    Outcome outcome = Outcome::notRun;
    std::string glRenderer;
};

RendererPlan PlanFromProbe(const ProbeAnswer& answer);

// Whether a GL_RENDERER string names a rasteriser that runs on the CPU.
bool RasterisesOnCpu(std::string_view glRenderer);

// The facts for a window just opened, read from SDL, the environment and the display server.
DisplayFacts ReadDisplayFacts(SDL_Window* window);

// The probe program: beside the running executable, else where the build put it.
std::filesystem::path ProbeProgram();

// A started probe: `program` runs with its output read through a pipe. Not copyable; a probe
// never waited for is killed and reaped when it goes.
class GlProbe {
  public:
    explicit GlProbe(const std::filesystem::path& program);
    ~GlProbe();
    GlProbe(const GlProbe&) = delete;
    GlProbe& operator=(const GlProbe&) = delete;

    // Waits up to `limit` for the answer line and the probe's exit.
    ProbeAnswer Wait(std::chrono::milliseconds limit);

  private:
    [[maybe_unused]] int pid_ = -1;  // unused where no probe process can run
    [[maybe_unused]] int out_ = -1;  // read end of the probe's standard output
};

// The plan settled, and whether the GL library was loaded ahead for the renderer to come (the
// holder unloads it when done).
struct RendererChoice {
    RendererPlan plan = RendererPlan::checkInProcess;
    bool glLoaded = false;
    std::string why;  // for the log: why software was chosen, or why the probe could not tell
};

// Settles the plan for `facts` (the display's, read on the frame thread): at once where it needs
// no probe, else on a worker that waits for the probe's answer. Loading the GL library is most
// of making a GL renderer and on X11 may be done on another thread: there the worker loads it
// ahead when the renderer will need it.
std::future<RendererChoice> ChooseRenderer(const DisplayFacts& facts);

// Makes the renderer the choice says, falling back to software where that cannot be made.
Renderer MakeRenderer(SDL_Window* window, const RendererChoice& choice);

}  // namespace sdl
