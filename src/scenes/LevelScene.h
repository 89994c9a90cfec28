#pragma once
class World;
namespace scenes {
constexpr int levelColumns = 6;
constexpr int levelRows = 8;
// The level scene: camera, theme backdrop and board, the level's managers and its audio channels.
void BuildLevelScene(World& world);
}  // namespace scenes
