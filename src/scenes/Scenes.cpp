#include "scenes/Scenes.h"

#include "platform/Engine.h"
#include "scenes/LevelScene.h"
#include "scenes/Templates.h"

namespace scenes {
namespace {
// Until the loading and start screens exist, the game opens straight onto the current level.
void BuildStraightToLevel(World& /*world*/) { SceneManager::LoadScene(levelScene); }
}  // namespace

void RegisterAll(Engine& engine) {
    RegisterTemplates();
    engine.RegisterScene(loadingScene, "Loading", BuildStraightToLevel);
    engine.RegisterScene(startScene, "Start", BuildStraightToLevel);
    engine.RegisterScene(levelScene, "Level", BuildLevelScene);
}
}  // namespace scenes
