#pragma once
// Files a platform leaves on a server until first used (the browser's music): the package holds
// empty stand-ins so that the game finds them, and the first use fetches the real file.
#include <filesystem>
#include <functional>

// True while `file` is such a stand-in: starts its fetch (once) and calls `done` when the real
// file is in place (true), or when the fetch failed and the stand-in stays (false). Always false
// where every file was installed with the game.
bool FetchIfDeferred(const std::filesystem::path& file, std::function<void(bool fetched)> done);
