#pragma once
// The game's scenes by build index, and the templates they use.
#include <string>
#include <vector>

class Engine;

namespace scenes {
constexpr int loadingScene = 0;
constexpr int startScene = 1;
constexpr int levelScene = 2;
// Registers every scene with the engine, and the components their files name.
void RegisterAll(Engine& engine);
// The packs of files a scene shows beyond the game's first files (a level: the current theme's
// pictures and its own), for a build that fetches them when first needed.
std::vector<std::string> PacksFor(int buildIndex);
// Those packs and then every theme's, the current theme first and the rest in the order levels
// unlock them: what to fetch in the background once the start screen is up.
std::vector<std::string> PrefetchOrder();
}  // namespace scenes
