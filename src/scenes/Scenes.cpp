#include "scenes/Scenes.h"

#include "platform/Engine.h"

namespace scenes {
void RegisterAll(Engine& /*engine*/) {}
}  // namespace scenes
