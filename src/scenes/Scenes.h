#pragma once
// The game's scenes: their set-up, with their build indices and packs.
#include "data/SceneIds.h"
#include "data/ScenePacks.h"

class Engine;

namespace scenes {
// Registers every scene with the engine, and the components their files name.
void RegisterAll(Engine& engine);
}  // namespace scenes
