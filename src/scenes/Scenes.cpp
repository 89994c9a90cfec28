#include "scenes/Scenes.h"

#include "engine/Engine.h"
#include "engine/Packs.h"
#include "engine/SceneRegistry.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/StartScene.h"
#include "screens/LoadingPanel.h"
#include "screens/SaveNotice.h"

namespace scenes {
void RegisterAll(Engine& engine) {
    // Both the start and the level scene name it.
    SceneRegistry::Register<SaveNotice>("SaveNotice")
        .Field("showSeconds", &SaveNotice::showSeconds);
    RegisterLoadingScene(engine);
    RegisterStartScene(engine);
    RegisterLevelScene(engine, levelScene);
    // A scene whose pictures are still coming waits behind the loading screen, its bar following
    // their bytes; a build with every file at hand never asks.
    engine.SetSceneGate([](int index) {
        if (Packs::AllAvailable() || index == loadingScene) return index;
        for (const std::string& pack : PacksFor(index))
            if (!Packs::Available(pack)) {
                LoadingPanel::index = index;
                return loadingScene;
            }
        return index;
    });
}
}  // namespace scenes
