// Plays one level in each of the ten themes, back to back in one real window, and prints the
// --frame-stats line after each: the peak memory a player who visits every theme reaches.
// Usage: tt_theme_tour [SECONDS_PER_PAIR]
#include <cstdlib>
#include <iostream>
#include <memory>

#include "autoplay/AutoplaySession.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "platform/Backends.h"
#include "scenes/Scenes.h"

int main(int argc, char** argv) {
    float pace = argc > 1 ? float(std::atof(argv[1])) : 0.6f;
    UsePlatform(SystemServices());
    auto store = PreferenceStore::OpenInMemory();
    Preferences::Use(store.get());
    {
        Engine engine(MakeSdlBackend({}), {.platform = DetectPlatform()});
        engine.frameStats().Enable();
        scenes::RegisterAll(engine);
        for (int t = 0; t < 10; ++t) ThemeManager::UnLockingTheme(ThemeTypeName(ThemeType(t)));
        int theme = 0;
        std::unique_ptr<AutoplaySession> session;
        auto next = [&] {
            ThemeManager::SetCurrentTheme(ThemeType(theme));
            session = std::make_unique<AutoplaySession>(engine, 1, 1, 7 + theme,
                                                        AutoPlayPace::PerPair(pace));
        };
        next();
        engine.SetAfterFrame([&] {
            if (session->AfterFrame()) return;
            std::cout << "theme=" << ThemeTypeName(ThemeType(theme))
                      << (session->failed() ? " failed " : " ") << engine.frameStats().Report()
                      << std::endl;
            if (++theme == 10)
                engine.Quit();
            else
                next();
        });
        engine.Run();
    }
    Preferences::Use(nullptr);
}
