#include "engine/Packs.h"

// The browser's registry is src/platform/web/WebPacks.cpp; everywhere else the files are at hand.
#ifndef __EMSCRIPTEN__
namespace Packs {

bool AllAvailable() { return true; }
bool Available(std::string_view) { return true; }
void Request(std::string_view) {}
Progress State(std::string_view) { return {}; }
void Prefetch(const std::vector<std::string>&) {}

}  // namespace Packs
#endif
