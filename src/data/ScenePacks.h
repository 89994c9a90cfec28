#pragma once
// Which packs of files each scene needs, for a build that fetches them when first needed.
#include <string>
#include <vector>

namespace scenes {
// The packs of files a scene shows beyond the game's first files (the interface's pictures; a
// level also the current theme's and its own).
std::vector<std::string> PacksFor(int buildIndex);
// Those packs and then every theme's, the current theme first and the rest in the order levels
// unlock them: what to fetch in the background once the start screen is up.
std::vector<std::string> PrefetchOrder();
}  // namespace scenes
