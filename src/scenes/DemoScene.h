#pragma once
// A small scene that shows the engine working until the game's scenes exist: a tile on the
// board, a Chinese title and a button that counts its clicks.
class Engine;
class World;

namespace scenes {
constexpr int demoScene = 0;
void BuildDemo(World& world);
// Registers the demo as build index 0.
void RegisterDemo(Engine& engine);
}  // namespace scenes
