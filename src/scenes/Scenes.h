#pragma once
// The game's scenes by build index, and the templates they use.
class Engine;

namespace scenes {
constexpr int loadingScene = 0;
constexpr int startScene = 1;
constexpr int levelScene = 2;
// Registers every scene with the engine, and the components their files name.
void RegisterAll(Engine& engine);
}  // namespace scenes
