#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "platform/SceneRegistry.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/StartScene.h"
#include "screens/SaveNotice.h"

namespace scenes {
void RegisterAll(Engine& engine) {
    // Both the start and the level scene name it.
    SceneRegistry::Register<SaveNotice>("SaveNotice")
        .Field("showSeconds", &SaveNotice::showSeconds);
    RegisterLoadingScene(engine);
    RegisterStartScene(engine);
    RegisterLevelScene(engine, levelScene);
}
}  // namespace scenes
