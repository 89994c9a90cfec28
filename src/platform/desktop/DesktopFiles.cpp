// On a desktop every file was installed with the game: every pack is at hand and none is left on
// a server.
#include "engine/Packs.h"
#include "platform/DeferredFiles.h"

namespace Packs {

bool AllAvailable() { return true; }
bool Available(std::string_view) { return true; }
void Request(std::string_view) {}
Progress State(std::string_view) { return {}; }
void Prefetch(const std::vector<std::string>&) {}

}  // namespace Packs

bool FetchIfDeferred(const std::filesystem::path&, std::function<void(bool)>) { return false; }
