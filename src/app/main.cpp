// Twin Tiles: parse the options, pick a backend, run build index 0.
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/CommandLine.h"
#include "autoplay/AutoplaySession.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "platform/Backends.h"
#include "scenes/DemoScene.h"
#include "scenes/Scenes.h"

namespace {

// Ends the run after a set number of frames, for smoke tests and screenshots.
class QuitAfter : public Behaviour<QuitAfter> {
  public:
    explicit QuitAfter(int frames) : frames_(frames) {}
    void Update() override {
        if (Time::frameCount() >= uint64_t(frames_)) Application::Quit();
    }

  private:
    int frames_;
};

// The automatic player's run: one line per level on stdout, then the balance of each level
// against its limits; a broken board or a stalled level is an error.
int Autoplay(Engine& engine, const CommandLine& opt, uint64_t seed) {
    AutoPlayPace pace = opt.pace ? AutoPlayPace::PerPair(*opt.pace) : AutoPlayPace{};
    AutoplaySession session(engine, opt.autoplay->first, opt.autoplay->second, seed, pace);
    session.onResult = [](const LevelResult& r) { std::cout << FormatResult(r) << std::endl; };
    engine.SetAfterFrame([&] {
        if (!session.AfterFrame()) engine.Quit();
    });
    engine.Run();
    for (const LevelResult& r : session.results())
        std::cout << "# balance level=" << r.level << " used=" << r.used << " clock=" << r.clock
                  << " minTime=" << r.minTime << " maxTime=" << r.maxTime << " time=" << r.time
                  << "\n";
    if (session.failed()) {
        std::cerr << "twintiles: autoplay failed: " << session.failure() << "\n";
        return 1;
    }
    if (!session.finished()) {
        // The window was closed or --frames ran out first: not every level was played.
        std::cerr << "twintiles: autoplay stopped before it played levels " << opt.autoplay->first
                  << "-" << opt.autoplay->second << "\n";
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ParsedCommandLine parsed =
        ParseCommandLine(std::vector<std::string_view>(argv + 1, argv + argc));
    if (!parsed.error.empty() || parsed.options.help) {
        (parsed.error.empty() ? std::cout : std::cerr)
            << (parsed.error.empty() ? "" : "twintiles: " + parsed.error + "\n")
            << Usage("twintiles") << "\n";
        return parsed.error.empty() ? 0 : 2;
    }
    const CommandLine& opt = parsed.options;
    UsePlatform(SystemServices());
    const AppConfig config = GameAppConfig();
    EngineTexts::Use(config.texts);
    const uint64_t seed = Random::SeedForRun(opt.seed);
    auto prefs = PreferenceStore::OpenForGame(config.name, opt.prefs);
    prefs->SetCommitHook(LastingStorageHook());
    Preferences::Use(prefs.get());

    std::unique_ptr<Backend> backend;
    try {
        SdlOptions window{.title = config.windowTitle, .fontFile = opt.font};
        if (opt.window) std::tie(window.width, window.height) = *opt.window;
        backend = opt.headless ? MakeHeadlessBackend() : MakeWindowBackend(window);
    } catch (const std::runtime_error& e) {
        std::cerr << "twintiles: " << e.what() << "\n";
        return 1;
    }
    int status = 0;
    // The window's renderer is made when the first frame is drawn, and may fail there.
    try {
        Engine engine(std::move(backend),
                      {.development = opt.development,
                       .platform = DetectPlatform(),
                       .app = config});
        if (opt.frameStats) engine.frameStats().Enable();
        if (opt.demo)
            scenes::RegisterDemo(engine);
        else
            scenes::RegisterAll(engine);
        if (opt.frames) {
            GameObject& limit = engine.world().CreateObject("FrameLimit");
            limit.AddComponent<QuitAfter>(*opt.frames);
            engine.world().DontDestroyOnLoad(limit);
        }
        if (opt.autoplay) {
            status = Autoplay(engine, opt, seed);
        } else {
            engine.LoadSceneNow(0);
            RunUntilQuit(engine);
        }
        if (opt.frameStats) std::cerr << engine.frameStats().Report() << std::endl;
        if (!opt.screenshot.empty() && !engine.renderer().SaveScreenshot(opt.screenshot)) {
            std::cerr << "twintiles: cannot save the screenshot " << opt.screenshot << "\n";
            status = 1;
        }
    } catch (const std::runtime_error& e) {
        std::cerr << "twintiles: " << e.what() << "\n";
        status = 1;
    }
    Preferences::Use(nullptr);
    return status;
}
