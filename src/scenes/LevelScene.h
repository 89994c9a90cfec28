#pragma once
class Engine;
namespace scenes {
// The level scene (assets/Scenes/Level.scene) and the components it names.
void RegisterLevelScene(Engine& engine, int buildIndex);
}  // namespace scenes
