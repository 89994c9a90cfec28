/*
 * Audits a board by comparing its separate records of the same tiles and returns the first
 * mismatch as text, or nullopt when they agree. The cell check runs first because the picture
 * check uses tile records without testing for null. Removed tiles are timed last, against times
 * kept from earlier calls, so one checker object has to follow a board throughout.
 */
#include "board/BoardInvariants.h"

#include <cstdio>
#include <set>

#include "board/ItemManager.h"

namespace {
std::string Cell(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "(%d, %d)", x, y);
    return text;
}

// Cells of removed tiles still shown (the removal's short delay) may stay marked until the board
// frees them, as the mode-5 slides do.
std::set<std::pair<int, int>> PendingCells(const ItemManager& b) {
    // A tile that is already hidden no longer excuses a mark on its cell.
    std::set<std::pair<int, int>> cells;
    for (GameObject* tile : b.hiddenItemObjects)
        if (tile->activeSelf())
            if (auto* a = tile->GetComponent<ItemAttribute>())
                cells.insert({a->RowX(), a->ColumnY()});
    return cells;
}

std::optional<std::string> CheckCells(const ItemManager& b) {
    std::set<std::pair<int, int>> cells;
    std::set<std::pair<int, int>> pending = PendingCells(b);
    for (GameObject* tile : b.itemObjects) {
        auto* a = tile->GetComponent<ItemAttribute>();
        if (!a) return "a live tile has no cell record";
        int x = a->RowX(), y = a->ColumnY();
        // Tile cells are 1-based inside a one-cell border: with 8 columns and 6 rows, x runs 1 to
        // 8 and y runs 1 to 6.
        if (x < 1 || x > b.columNum || y < 1 || y > b.RowNum)
            return "live tile outside the tile area at " + Cell(x, y);
        if (!cells.insert({x, y}).second) return "two live tiles in cell " + Cell(x, y);
        if (!tile->activeSelf()) return "live tile hidden at " + Cell(x, y);
    }
    // The loop takes in the border as well; no live tile can be there after the range check, so a
    // mark on it is reported.
    for (int x = 0; x <= b.columNum + 1; ++x)
        for (int y = 0; y <= b.RowNum + 1; ++y) {
            bool occupied = b.testMap.Get(x, y) != -1;
            bool tile = cells.count({x, y}) > 0;
            // The excuse works one way: a live tile whose cell is unmarked is still a fault.
            if (occupied && !tile && pending.count({x, y})) continue;
            if (occupied != tile)
                return std::string(occupied ? "grid marks an empty cell "
                                            : "grid misses the tile at ") +
                       Cell(x, y);
        }
    return std::nullopt;
}

std::optional<std::string> CheckPictures(const ItemManager& b) {
    std::map<int, int> counts;
    for (GameObject* tile : b.itemObjects) {
        int id = tile->GetComponent<ItemAttribute>()->Id();
        ++counts[id];
        auto list = b.mapCollect.find(id);
        int listed = 0;
        if (list != b.mapCollect.end())
            for (GameObject* t : list->second) listed += t == tile;
        if (listed != 1)
            return "picture " + std::to_string(id) + " lists a live tile " +
                   std::to_string(listed) + " times";
    }
    // Tiles leave in pairs, so a picture with 3 live tiles could never be cleared.
    for (auto [id, n] : counts)
        if (n % 2)
            return "picture " + std::to_string(id) + " is on the board an odd number of times";
    return std::nullopt;
}
}  // namespace

std::optional<std::string> BoardInvariants::Check(const ItemManager& board, float now) {
    if (auto fault = CheckCells(board)) return fault;
    if (auto fault = CheckPictures(board)) return fault;
    std::set<const void*> live(board.itemObjects.begin(), board.itemObjects.end());
    for (GameObject* tile : board.hiddenItemObjects) {
        if (live.count(tile)) continue;
        // try_emplace keeps the time of the first check that saw the tile removed; later checks
        // don't restart the delay.
        auto [it, fresh] = leftAt_.try_emplace(tile, now);
        // First seen at 10.0, a tile still shown at 10.2 passes, and at 10.3 it is a fault.
        if (tile->activeSelf() && now - it->second > graceSeconds)
            return "a removed tile is still shown";
    }
    // Tiles back in play are forgotten, so that their next removal gets a fresh delay.
    for (auto it = leftAt_.begin(); it != leftAt_.end();)
        it = live.count(it->first) ? leftAt_.erase(it) : std::next(it);
    return std::nullopt;
}
