#pragma once
class Engine;
namespace scenes {
// The start screen (build index 1) from its scene file, with the components it names.
void RegisterStartScene(Engine& engine);
}  // namespace scenes
