#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "scenes/LevelScene.h"

namespace scenes {
namespace {
// Until the loading and start screens exist, the game opens straight onto the current level.
void BuildStraightToLevel(World& /*world*/) { SceneManager::LoadScene(levelScene); }
}  // namespace

void RegisterAll(Engine& engine) {
    engine.RegisterScene(loadingScene, "Loading", BuildStraightToLevel);
    engine.RegisterScene(startScene, "Start", BuildStraightToLevel);
    RegisterLevelScene(engine, levelScene);
}
}  // namespace scenes
