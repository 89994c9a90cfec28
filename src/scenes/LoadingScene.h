#pragma once
class Engine;
namespace scenes {
// The loading screen (build index 0) from its scene file.
void RegisterLoadingScene(Engine& engine);
}  // namespace scenes
