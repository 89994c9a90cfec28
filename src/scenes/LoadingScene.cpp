/*
 * Registers the loading panel's component and the scene built from its file, under the index that
 * RegisterAll's gate falls back to.
 */
#include "scenes/LoadingScene.h"

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneRegistry.h"
#include "scenes/Scenes.h"
#include "screens/LoadingPanel.h"

namespace scenes {

void RegisterLoadingScene(Engine& engine) {
    SceneRegistry::Register<LoadingPanel>("LoadingPanel");
    engine.RegisterScene(loadingScene, "Loading", SceneFile("Scenes/Loading"));
}

}  // namespace scenes
