#pragma once
// Files the page leaves on the server until first used (the music): the package holds empty
// stand-ins so that the game finds them, and the first use fetches the real file.
#include <filesystem>
#include <functional>

namespace web {

// True while `file` is such a stand-in: starts its fetch (once) and calls `done` when the real
// file is in place (true), or when the fetch failed and the stand-in stays (false).
bool FetchIfDeferred(const std::filesystem::path& file, std::function<void(bool fetched)> done);

}  // namespace web
