#include "board/judgeRules_Manager.h"

#include <algorithm>

#include "board/ItemManager.h"
#include "engine/Engine.h"

judgeRules_Manager* judgeRules_Manager::Instance() {
    if (!_judgeRules_Manager) _judgeRules_Manager = Object::FindObjectOfType<judgeRules_Manager>();
    return _judgeRules_Manager;
}

bool judgeRules_Manager::IsLink(int x1, int y1, int x2, int y2) const {
    if (x1 == x2) {
        if (Y_Link(x1, y1, y2)) return true;
    } else if (y1 == y2) {
        if (X_Link(x1, x2, y1)) return true;
    }
    return OneCornerLink(x1, y1, x2, y2) || TwoCornerLink(x1, y1, x2, y2);
}

// Only a tile that has left the board is dropped: a reshuffle or a new pair during the removal's
// short delay may have put a live tile on that cell, and it must stay listed.
void judgeRules_Manager::ChangeLinkMap(int x, int y) {
    if (x == -1 && y == -1) return;
    ItemManager* board = ItemManager::Instance();
    const auto& live = board->itemObjects;
    for (auto& [id, tiles] : board->mapCollect)
        for (auto it = tiles.begin(); it != tiles.end(); ++it) {
            const ItemAttribute* a = (*it)->GetComponent<ItemAttribute>();
            if (std::find(live.begin(), live.end(), *it) != live.end()) continue;
            if (a && a->RowX() == x && a->ColumnY() == y) {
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
    for (const auto& [id, tiles] : board->mapCollect)
        for (size_t p = 0; p < tiles.size(); ++p) {
            const ItemAttribute* a = tiles[p]->GetComponent<ItemAttribute>();
            for (size_t q = p + 1; q < tiles.size(); ++q) {
                const ItemAttribute* b = tiles[q]->GetComponent<ItemAttribute>();
                if (IsLink(a->RowX(), a->ColumnY(), b->RowX(), b->ColumnY())) return false;
            }
        }
    return true;
}

std::vector<std::pair<GameObject*, GameObject*>> judgeRules_Manager::LinkablePairs() const {
    std::vector<std::pair<GameObject*, GameObject*>> pairs;
    const ItemManager* board = ItemManager::Instance();
    if (!board) return pairs;
    const auto& live = board->itemObjects;
    auto isLive = [&](GameObject* t) {
        return std::find(live.begin(), live.end(), t) != live.end();
    };
    for (const auto& [id, tiles] : board->mapCollect)
        for (size_t p = 0; p < tiles.size(); ++p)
            for (size_t q = p + 1; q < tiles.size(); ++q) {
                if (!isLive(tiles[p]) || !isLive(tiles[q])) continue;
                const ItemAttribute* a = tiles[p]->GetComponent<ItemAttribute>();
                const ItemAttribute* b = tiles[q]->GetComponent<ItemAttribute>();
                if (IsLink(a->RowX(), a->ColumnY(), b->RowX(), b->ColumnY()))
                    pairs.emplace_back(tiles[p], tiles[q]);
            }
    return pairs;
}

void judgeRules_Manager::OnDestroy() { Forget(); }

judgeRules_Manager::~judgeRules_Manager() { Forget(); }

void judgeRules_Manager::Forget() {
    if (_judgeRules_Manager == this) _judgeRules_Manager = nullptr;
}
