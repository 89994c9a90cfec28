// How the window's renderer is chosen without loading a GL driver into the game: what the display
// tells, what the probe process answers, and how the probe is run, waited for and ended.
#include <SDL.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlRendererChoice.h"

namespace {

using sdl::DirectRendering;
using sdl::ProbeAnswer;
using sdl::RendererPlan;
using Outcome = ProbeAnswer::Outcome;

// Each row pairs the facts about a display with the plan they must lead to. The facts are passed
// in as plain values, so the Windows and Wayland rows run on any machine. No row sets both a
// driver name and the forced flag, so the table does not settle which of the two wins.
TEST(RendererChoice, BeforeAnyGlIsLoaded) {
    struct Case {
        const char* video;
        const char* asked;
        bool forced;
        DirectRendering direct;
        bool canProbe;
        RendererPlan plan;
    } cases[] = {
        // Xvfb, a VNC server: GL would rasterise on the CPU, no probe needed.
        {"x11", "", false, DirectRendering::none, true, RendererPlan::software},
        {"x11", "", false, DirectRendering::offered, true, RendererPlan::probe},
        {"x11", "", true, DirectRendering::offered, true, RendererPlan::software},
        {"wayland", "", false, DirectRendering::unknown, true, RendererPlan::probe},
        {"offscreen", "", false, DirectRendering::unknown, true, RendererPlan::software},
        {"dummy", "", false, DirectRendering::unknown, true, RendererPlan::software},
        // A driver named is kept, whatever the display offers.
        {"x11", "opengl", false, DirectRendering::none, true, RendererPlan::named},
        {"x11", "software", false, DirectRendering::offered, true, RendererPlan::named},
        {"offscreen", "opengles2", false, DirectRendering::unknown, true, RendererPlan::named},
        // Where no probe can run, GL is made and checked in the game, as before.
        {"windows", "", false, DirectRendering::unknown, false, RendererPlan::checkInProcess},
        {"emscripten", "", false, DirectRendering::unknown, false, RendererPlan::checkInProcess},
    };
    for (const Case& c : cases) {
        // The braces fill the facts by position, so this order has to follow the declaration of
        // DisplayFacts.
        sdl::DisplayFacts facts{c.video, c.asked, c.forced, c.direct, c.canProbe};
        EXPECT_EQ(sdl::PlanBeforeLoadingGl(facts), c.plan)
            << c.video << " asked=" << c.asked << " forced=" << c.forced
            << " direct=" << int(c.direct);
    }
}

// A renderer's name decides between software and gpu, and the match has to be narrow: the Radeon
// row mentions LLVM 15.0.6 and is still a GPU, while the zink row hides llvmpipe inside a Vulkan
// name and is not. A probe that timed out leads to software, but one that was not run says nothing
// about GL, so the check falls back to the game's own process.
TEST(RendererChoice, FromTheProbesAnswer) {
    struct Case {
        Outcome outcome;
        const char* glRenderer;
        RendererPlan plan;
    } cases[] = {
        {Outcome::gl, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererPlan::software},
        {Outcome::gl, "softpipe", RendererPlan::software},
        {Outcome::gl, "Software Rasterizer", RendererPlan::software},
        {Outcome::gl, "zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits))", RendererPlan::software},
        {Outcome::gl, "D3D12 (Microsoft Basic Render Driver)", RendererPlan::software},
        {Outcome::gl, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererPlan::gpu},
        {Outcome::gl, "NVIDIA GeForce RTX 3060/PCIe/SSE2", RendererPlan::gpu},
        {Outcome::gl, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)",
         RendererPlan::gpu},
        {Outcome::gl, "", RendererPlan::software},
        {Outcome::noGl, "", RendererPlan::software},
        {Outcome::timedOut, "", RendererPlan::software},
        {Outcome::notRun, "", RendererPlan::checkInProcess},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sdl::PlanFromProbe({c.outcome, c.glRenderer}), c.plan)
            << int(c.outcome) << " " << c.glRenderer;
}

// Runs GlProbe against small shell scripts in place of the real program. A script that has to be
// traced writes its process id to a file in the test's directory, where PidWritten finds it and
// Gone tells whether that process still exists.
class ProbeProcess : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test name keep runs side by side from sharing a script or a pid
        // file.
        dir_ = std::filesystem::temp_directory_path() /
               ("tt_gl_probe_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // A stand-in probe: a shell script with `body`.
    std::filesystem::path Script(const std::string& body) {
        std::filesystem::path file = dir_ / "probe.sh";
        // The unnamed stream closes at the end of this statement. That matters because Linux
        // refuses to execute a file still open for writing. A second call in the same test
        // replaces the first script.
        std::ofstream(file) << "#!/bin/sh\n" << body << "\n";
        // A file made by ofstream has no execute permission, and the probe could not be started
        // without it.
        chmod(file.c_str(), 0755);
        return file;
    }
    // Gives 0 while the file is missing or still empty, which callers take as "not written yet".
    pid_t PidWritten() {
        pid_t pid = 0;
        std::ifstream(dir_ / "pid") >> pid;
        return pid;
    }
    // Signal 0 delivers nothing and just asks whether the process exists. A killed child that
    // nobody has waited for still exists, so true means it was reaped as well. For pid 0 the call
    // addresses the caller's own group and succeeds, so an unwritten pid fails the check instead
    // of passing it.
    static bool Gone(pid_t pid) { return kill(pid, 0) != 0 && errno == ESRCH; }

    std::filesystem::path dir_;
};

// The outcome follows from the line on standard output, not from the exit status: a clean exit
// without output, an exit with 1 and a death by signal all give noGl.
TEST_F(ProbeProcess, ReadsTheAnswerLineHoweverTheProbeEnds) {
    struct Case {
        const char* body;
        Outcome outcome;
        const char* glRenderer;
    } cases[] = {
        {"echo 'gl Mesa Intel(R) UHD Graphics 620 (KBL GT2)'", Outcome::gl,
         "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
        {"echo 'none Could not create GL context'; exit 1", Outcome::noGl, ""},
        {"echo 'junk from a driver' >&2; kill -9 $$", Outcome::noGl, ""},
        {"printf 'gl llvm'", Outcome::noGl, ""},  // cut short: no line
        {"exit 0", Outcome::noGl, ""},
    };
    for (const Case& c : cases) {
        sdl::GlProbe probe(Script(c.body));
        // The scripts end by themselves, so the long limit costs nothing and keeps a slow machine
        // from reading as timedOut.
        ProbeAnswer answer = probe.Wait(std::chrono::seconds(20));
        EXPECT_EQ(answer.outcome, c.outcome) << c.body;
        EXPECT_EQ(answer.glRenderer, c.glRenderer) << c.body;
    }
}

TEST_F(ProbeProcess, AHungProbeIsKilledAndAnAnswerItGaveStillCounts) {
    {
        // With exec, sleep takes over the shell's process id, so the pid in the file is that of
        // the process which hangs.
        sdl::GlProbe probe(Script("echo $$ > " + (dir_ / "pid").string() + "; exec sleep 60"));
        EXPECT_EQ(probe.Wait(std::chrono::milliseconds(300)).outcome, Outcome::timedOut);
        // The probe object is still alive here, so it is Wait that must have killed and reaped the
        // process, not the destructor.
        EXPECT_TRUE(Gone(PidWritten()));
    }
    // The pid is written before the answer, so once the answer has been read the file holds this
    // script's pid and not the previous one's.
    sdl::GlProbe answered(Script("echo $$ > " + (dir_ / "pid").string() +
                                 "; echo 'gl NVIDIA GeForce'; exec sleep 60"));
    ProbeAnswer answer = answered.Wait(std::chrono::milliseconds(300));
    EXPECT_EQ(answer.outcome, Outcome::gl);
    EXPECT_EQ(answer.glRenderer, "NVIDIA GeForce");
    EXPECT_TRUE(Gone(PidWritten()));
}

TEST_F(ProbeProcess, OneNeverWaitedForIsEndedWithItsHolder) {
    {
        sdl::GlProbe probe(Script("echo $$ > " + (dir_ / "pid").string() + "; exec sleep 60"));
        // Waits up to 200 times 10 ms, about 2 seconds, for the script to start; otherwise the
        // holder could end it before there is a pid to check.
        for (int i = 0; i < 200 && PidWritten() == 0; ++i) usleep(10'000);
    }
    pid_t pid = PidWritten();
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Gone(pid));
}

// The outcome has to be notRun and not noGl, because PlanFromProbe turns the first into a check in
// the game and the second into software.
TEST_F(ProbeProcess, AMissingProgramIsNotRun) {
    for (const std::filesystem::path& program : {dir_ / "no-such-probe", std::filesystem::path{}})
        EXPECT_EQ(sdl::GlProbe(program).Wait(std::chrono::seconds(5)).outcome, Outcome::notRun)
            << program;
}

// The probe the build ships speaks the language the game reads, wherever it runs: a GL context's
// name, or that none could be made (the tests' offscreen driver may have either).
TEST(ShippedProbe, AnswersAsTheGameReads) {
    std::filesystem::path program = sdl::ProbeProgram();
    ASSERT_FALSE(program.empty()) << "no twintiles-gl-probe beside the tests or in the build";
    ProbeAnswer answer = sdl::GlProbe(program).Wait(std::chrono::seconds(30));
    EXPECT_TRUE(answer.outcome == Outcome::gl || answer.outcome == Outcome::noGl)
        << int(answer.outcome);
    // PlanFromProbe judges a GL context by its name, so a gl answer has to carry one.
    if (answer.outcome == Outcome::gl) {
        EXPECT_FALSE(answer.glRenderer.empty());
    }
}

// A GL driver or its loader mapped into this process.
bool GlMapped() {
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);)
        for (const char* lib : {"libGLX_mesa", "libEGL_mesa", "_dri.so", "libLLVM"})
            if (line.find(lib) != std::string::npos) return true;
    return false;
}

// Drawing in software, chosen or named, shows the frames straight on the window: SDL would
// otherwise present them through a hidden GL renderer and load its driver for that.
TEST(SoftwareRenderer, LoadsNoGlDriverIntoTheGame) {
    for (const char* asked : {"", "software"}) {
        // A mapped library would stay for the next round, so each choice gets a process of its
        // own. The child starts with the parent's mappings, so a driver this process had already
        // loaded would be counted too.
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, asked);
            int code = 3;
            {
                Engine engine(std::make_unique<SdlBackend>(SdlOptions{}));
                engine.world().CreateObject("GameCamera").AddComponent<Camera>();
                RenderState::MarkDirty();
                engine.Step();
                auto& sdl = static_cast<SdlBackend&>(engine.backend());
                // Exit codes carry the result to the parent: 2 for another renderer, 1 for a
                // mapped driver, 0 for neither. The maps are read after Step, since showing a
                // frame is what could load the driver.
                code = sdl.RendererName() != "software" ? 2 : GlMapped() ? 1 : 0;
            }
            // Leaves without returning into the test runner, which would otherwise carry on with
            // the remaining tests in the child. No destructors run here, so the block above has
            // already ended the engine.
            std::_Exit(code);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit code, so this must hold before WEXITSTATUS means
        // anything.
        ASSERT_TRUE(WIFEXITED(status)) << "asked=" << asked;
        EXPECT_NE(WEXITSTATUS(status), 2) << "asked=" << asked << ": not the software renderer";
        EXPECT_NE(WEXITSTATUS(status), 1) << "asked=" << asked << ": a GL driver was loaded";
    }
}

}  // namespace
