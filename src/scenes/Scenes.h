#pragma once
// The game's scenes by build index, and the templates they use.
class Engine;

namespace scenes {
constexpr int loadingScene = 0;
constexpr int startScene = 1;
constexpr int levelScene = 2;
// Registers every scene and template with the engine and the resource loader.
void RegisterAll(Engine& engine);
}  // namespace scenes
