#pragma once
// Resources that may arrive after the game has started, in named packs (the browser fetches a
// picture set only when it is first needed). A build that has every file at hand, as the desktop
// and headless ones do, reports every pack as available and never fetches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Packs {

struct Progress {
    std::uint64_t loaded = 0;  // bytes fetched so far
    std::uint64_t total = 0;   // bytes of the whole pack, 0 while unknown
    bool failed = false;       // the last fetch failed; asking again retries it
};

// Whether every pack is at hand (always, outside the browser): callers skip deciding which one
// they need.
bool AllAvailable();
// Whether the files of `pack` are at hand. A name the build does not know counts as available: its
// files, if any, were packaged with the game.
bool Available(std::string_view pack);
// Starts fetching `pack` unless it is at hand or already coming.
void Request(std::string_view pack);
Progress State(std::string_view pack);
// Fetches these packs in the background, in this order, once nothing else is being fetched.
void Prefetch(const std::vector<std::string>& order);

}  // namespace Packs
