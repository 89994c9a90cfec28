#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/StartScene.h"

namespace scenes {
void RegisterAll(Engine& engine) {
    RegisterLoadingScene(engine);
    RegisterStartScene(engine);
    RegisterLevelScene(engine, levelScene);
}
}  // namespace scenes
