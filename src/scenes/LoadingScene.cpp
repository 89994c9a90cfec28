/*
 * Makes the panel type known by name, then registers the loading scene, whose content comes from
 * its file.
 */
#include "scenes/LoadingScene.h"

#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/SceneRegistry.h"
#include "scenes/Scenes.h"
#include "screens/LoadingPanel.h"

namespace scenes {

void RegisterLoadingScene(Engine& engine) {
    SceneRegistry::Register<LoadingPanel>("LoadingPanel");
    engine.RegisterScene(loadingScene, "Loading", SceneFile("Scenes/Loading"));
}

}  // namespace scenes
