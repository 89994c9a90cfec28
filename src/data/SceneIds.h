#pragma once
// The game's scenes by build index. Kept apart from their set-up so that screens and play can
// change scene without depending on the code that registers them.
namespace scenes {
constexpr int loadingScene = 0;
constexpr int startScene = 1;
constexpr int levelScene = 2;
}  // namespace scenes
