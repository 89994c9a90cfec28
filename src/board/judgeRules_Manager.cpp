/*
 * Decides which tiles can be linked and whether the level has reached a dead end, using
 * ItemManager's grid and its per-picture tile lists. CheckMap first takes removed tiles off those
 * lists, then searches them for a pair. Both the lists and the tiles' records must be up to date
 * before it is called, as it reads cells from the records.
 */
#include "board/judgeRules_Manager.h"

#include <algorithm>

#include "board/ItemManager.h"
#include "engine/Engine.h"

namespace {
// Empties the caller's vector first so it can be reused for each picture; cells[i] belongs to
// tiles[i].
void CellsOf(const std::vector<GameObject*>& tiles, std::vector<Board::Cell>& cells) {
    cells.clear();
    for (GameObject* t : tiles) {
        const ItemAttribute* a = t->GetComponent<ItemAttribute>();
        cells.push_back({a->RowX(), a->ColumnY()});
    }
}
}  // namespace

// Searches the scene only while nothing is cached, and may return null.
judgeRules_Manager* judgeRules_Manager::Instance() {
    if (!_judgeRules_Manager) _judgeRules_Manager = Object::FindObjectOfType<judgeRules_Manager>();
    return _judgeRules_Manager;
}

bool judgeRules_Manager::IsLink(int x1, int y1, int x2, int y2) const {
    return ItemManager::Instance()->testMap.Link({x1, y1}, {x2, y2}).has_value();
}

// Only a tile that has left the board is dropped: a reshuffle or a new pair during the removal's
// short delay may have put a live tile on that cell, and it must stay listed.
void judgeRules_Manager::ChangeLinkMap(int x, int y) {
    // The pair (-1, -1) stands for no tile, which lets CheckMap be used as a plain test.
    if (x == -1 && y == -1) return;
    ItemManager* board = ItemManager::Instance();
    const auto& live = board->itemObjects;
    for (auto& [id, tiles] : board->mapCollect)
        for (auto it = tiles.begin(); it != tiles.end(); ++it) {
            const ItemAttribute* a = (*it)->GetComponent<ItemAttribute>();
            if (std::find(live.begin(), live.end(), *it) != live.end()) continue;
            if (a && a->RowX() == x && a->ColumnY() == y) {
                // Erasing invalidates the iterator, so the function returns straight away; at most
                // one tile is dropped per call.
                tiles.erase(it);
                return;
            }
        }
}

bool judgeRules_Manager::CheckMap(int x1, int y1, int x2, int y2) {
    ChangeLinkMap(x1, y1);
    ChangeLinkMap(x2, y2);
    const ItemManager* board = ItemManager::Instance();
    if (board->itemObjects.empty()) return true;
    // One picture at a time, since the first linkable pair settles it.
    std::vector<Board::Cell> cells;
    for (const auto& [id, tiles] : board->mapCollect) {
        CellsOf(tiles, cells);
        // One linkable pair is enough to prove the board is not dead, so the remaining pictures
        // are skipped.
        if (board->testMap.AnyLinkablePair(cells)) return false;
    }
    return true;
}

std::vector<std::pair<GameObject*, GameObject*>> judgeRules_Manager::LinkablePairs() const {
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    const ItemManager* board = ItemManager::Instance();
    if (!board) return pairs;
    const auto& live = board->itemObjects;
    std::vector<Board::Cell> cells;
    for (const auto& [id, tiles] : board->mapCollect) {
        std::vector<GameObject*> listed;
        for (GameObject* t : tiles)
            if (std::find(live.begin(), live.end(), t) != live.end()) listed.push_back(t);
        CellsOf(listed, cells);
        // The indexes p and q refer to cells, which was filled from listed in the same order, so
        // they pick the right tiles there; indexing the unfiltered list could pick others.
        for (auto [p, q] : board->testMap.LinkablePairs(cells))
            pairs.emplace_back(listed[p], listed[q]);
    }
    return pairs;
}

void judgeRules_Manager::OnDestroy() { Forget(); }

judgeRules_Manager::~judgeRules_Manager() { Forget(); }

// Clears the cache only if it points to this object, so the end of another instance does not drop
// the one in use. Being called from both OnDestroy and the destructor is harmless.
void judgeRules_Manager::Forget() {
    if (_judgeRules_Manager == this) _judgeRules_Manager = nullptr;
}
