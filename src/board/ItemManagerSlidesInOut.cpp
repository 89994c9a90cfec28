// Play mode 5, inward and outward: a column pass along the removed tiles' columns, then a row pass
// over every row. The rules are drawn on the 6 x 8 board with its centre lines between rows 4 and 5
// and between columns 3 and 4, so other board sizes are refused.
//
// testMap stays exact: after each pass a cell is marked exactly where a tile stands, so no stale
// mark blocks a link path and the row pass never steps a tile onto another one. With that, the
// cell each removal frees is simply the one its column pass leaves behind.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/ItemManager.h"
#include "data/LevelFlags.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace {

constexpr int kColumns = 6;
constexpr int kRows = 8;
constexpr int kUpperLast = 4;  // rows 1..4 form the upper half, 5..8 the lower one
constexpr int kLeftLast = 3;   // columns 1..3 form the left half, 4..6 the right one

bool InUpperHalf(int y) { return y <= kUpperLast; }
bool InLeftHalf(int x) { return x <= kLeftLast; }

enum class Direction { inward, outward };

struct Cell {
    int x;
    int y;
};

struct Step {
    GameObject* tile;
    Cell to;
};

using ColumnLists = std::map<int, std::vector<int>>;

ColumnLists MarkedRows(const Grid& map) {
    ColumnLists lists;
    for (int x = 1; x <= kColumns; ++x)
        for (int y = 1; y <= kRows; ++y)
            if (map.Get(x, y) != -1) lists[x].push_back(y);
    return lists;
}

// Inward, each removed tile gives up the topmost (upper half) or bottommost (lower half) row of its
// column's list; the lists stay in tempTopTestMap for the next call to replace.
void FreeInward(ItemManager& board, const ItemAttribute& item1, const ItemAttribute& item2) {
    board.tempTopTestMap = MarkedRows(board.testMap);
    for (const ItemAttribute* item : {&item1, &item2}) {
        auto it = board.tempTopTestMap.find(item->RowX());
        if (it == board.tempTopTestMap.end() || it->second.empty()) continue;
        if (InUpperHalf(item->ColumnY()))
            it->second.erase(it->second.begin());
        else
            it->second.pop_back();
    }
}

// The column shift a removed tile at row `removed` of its column gives to a tile at row `t`.
int ColumnShift(Direction d, int removed, int t) {
    if (d == Direction::inward) {
        if (InUpperHalf(removed)) return t < removed ? 1 : 0;
        return t > removed ? -1 : 0;
    }
    if (InUpperHalf(removed)) return removed < t && InUpperHalf(t) ? -1 : 0;
    return t < removed && !InUpperHalf(t) ? 1 : 0;
}

// Moves the tiles of the removed tiles' columns towards or away from the centre line and clears
// the cells they leave; returns the tiles to tween.
std::vector<GameObject*> ColumnPass(ItemManager& board, const std::vector<GameObject*>& tiles,
                                    Direction d, const ItemAttribute& item1,
                                    const ItemAttribute& item2, std::vector<GameObject*>& moved) {
    const bool sameColumn = item1.RowX() == item2.RowX();
    const bool acrossCentre =
        sameColumn && InUpperHalf(item1.ColumnY()) != InUpperHalf(item2.ColumnY());
    std::vector<GameObject*> tweened;
    for (GameObject* tile : tiles) {
        ItemAttribute& a = *tile->GetComponent<ItemAttribute>();
        int shift = 0;
        for (const ItemAttribute* removed : {&item1, &item2})
            if (removed->RowX() == a.RowX())
                shift += ColumnShift(d, removed->ColumnY(), a.ColumnY());
        const bool inRemovedColumn = a.RowX() == item1.RowX() || a.RowX() == item2.RowX();
        if (shift != 0) {
            board.testMap.Set(a.RowX(), a.ColumnY(), -1);
            a.SetColumnY(a.ColumnY() + shift);
            moved.push_back(tile);
        }
        if (shift != 0 || (acrossCentre && inRemovedColumn)) tweened.push_back(tile);
    }
    return tweened;
}

GameObject* TileAt(const std::vector<GameObject*>& tiles, int x, int y) {
    auto it = std::find_if(tiles.begin(), tiles.end(), [x, y](GameObject* tile) {
        const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
        return a->RowX() == x && a->ColumnY() == y;
    });
    return it == tiles.end() ? nullptr : *it;
}

// How the row pass treats one empty cell: the half it works in, the way its tiles step, and the
// debug lines it writes.
struct RowWalk {
    int step;  // +1 steps towards larger RowX
    int lo;
    int hi;
    const char* everyMoveLine;  // written for every step, or null
    const char* ruleBLine;      // written for steps by rule (b) only, or null
};

RowWalk WalkFor(Direction d, int e) {
    if (d == Direction::inward)
        return InLeftHalf(e) ? RowWalk{+1, 1, kLeftLast, nullptr, "+2<3.5"}
                             : RowWalk{-1, kLeftLast + 1, kColumns, nullptr, nullptr};
    return InLeftHalf(e) ? RowWalk{-1, 1, kLeftLast, "-1<3.5", nullptr}
                         : RowWalk{+1, kLeftLast + 1, kColumns, nullptr, nullptr};
}

bool Inside(const RowWalk& w, int x) { return x >= w.lo && x <= w.hi; }
bool FreeInHalf(const Grid& map, const RowWalk& w, int x, int y) {
    return Inside(w, x) && map.Get(x, y) == -1;
}

// Steps the tiles of row y that lie behind empty column e towards it, while a cell is free.
void WalkTowards(ItemManager& board, const std::vector<GameObject*>& tiles, const RowWalk& w, int e,
                 int y, std::vector<int>& marked, std::vector<Step>& steps) {
    const size_t count = marked.size();
    for (size_t n = 0; n < count; ++n) {
        // Tiles nearest the empty cell go first, so the ones behind them find room.
        int& o = marked[w.step > 0 ? count - 1 - n : n];
        while ((e - o) * w.step > 0 && Inside(w, o)) {
            const bool ruleA = FreeInHalf(board.testMap, w, o + w.step, y);
            const bool ruleB = !ruleA && FreeInHalf(board.testMap, w, o + 2 * w.step, y);
            if (!ruleA && !ruleB) break;
            GameObject* tile = TileAt(tiles, o, y);
            if (!tile) break;
            ItemAttribute& a = *tile->GetComponent<ItemAttribute>();
            board.testMap.Set(o, y, -1);
            o += w.step;
            a.SetRowX(o);
            board.testMap.Set(o, y, a.Id());
            steps.push_back({tile, {o, y}});
            if (w.everyMoveLine) Debug::Log(w.everyMoveLine);
            if (ruleB && w.ruleBLine) Debug::Log(w.ruleBLine);
        }
    }
}

std::vector<Step> RowPass(ItemManager& board, const std::vector<GameObject*>& tiles, Direction d) {
    std::vector<Step> steps;
    for (int y = 1; y <= kRows; ++y) {
        std::vector<int> empty;
        std::vector<int> marked;
        for (int x = 1; x <= kColumns; ++x)
            (board.testMap.Get(x, y) == -1 ? empty : marked).push_back(x);
        if (empty.empty() || marked.empty()) continue;
        for (int e : empty) WalkTowards(board, tiles, WalkFor(d, e), e, y, marked, steps);
    }
    return steps;
}

}  // namespace

void ItemManager::ItemInSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideInOut(ItemMoveType::inSIde, item1, item2, tweenSpeed);
}

void ItemManager::ItemOutSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideInOut(ItemMoveType::outSide, item1, item2, tweenSpeed);
}

void ItemManager::SlideInOut(ItemMoveType type, ItemAttribute* item1, ItemAttribute* item2,
                             float tweenSpeed) {
    if (!item1 || !item2) return;
    if (columNum != kColumns || RowNum != kRows) {
        Debug::LogError("滑动方式 " + std::string(type == ItemMoveType::inSIde ? "5" : "6") +
                        " 只用于 6 列 8 行的棋盘，当前 " + std::to_string(columNum) + " 列 " +
                        std::to_string(RowNum) + " 行，不滑动");
        return;
    }
    const Direction d = type == ItemMoveType::inSIde ? Direction::inward : Direction::outward;
    LevelFlags::isRestItem = true;
    if (d == Direction::inward) FreeInward(*this, *item1, *item2);
    const std::vector<GameObject*> tiles = SlidingTiles();
    std::vector<GameObject*> moved;
    const std::vector<GameObject*> tweened = ColumnPass(*this, tiles, d, *item1, *item2, moved);
    MarkSlid(*item1, *item2, moved);
    TweenHandle last;
    for (GameObject* tile : tweened) {
        const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
        TweenToCell(*tile, a->RowX(), a->ColumnY(), tweenSpeed, last);
    }
    for (const Step& s : RowPass(*this, tiles, d))
        TweenToCell(*s.tile, s.to.x, s.to.y, tweenSpeed, last);
    EndSlide(last);
}
