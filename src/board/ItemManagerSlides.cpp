// Play mode 5: after every removed pair the tiles slide to close the gap. The straight slides
// keep each row (left, right) or column (up, down) packed against one end; their list maps hold
// the occupied positions of every line, so a removal always frees the line's open end.
//
// testMap is kept marked exactly where tiles stand: a moving tile clears the cell it leaves and
// marks the one it reaches. On an unbroken line that empties the same cell as freeing the open end
// would, and it stays true when a second pair was taken off before the first one's slide.
#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include "board/ItemManager.h"
#include "board/ItemMoveType.h"
#include "data/LevelFlags.h"
#include "engine/Tween.h"

namespace {

enum class Line { row, column };  // a row is keyed by ColumnY and runs along RowX
enum class End { first, last };
// Which tiles of a line that lost both removed tiles are tweened besides the moved ones.
enum class SameLineTweens { all, allWhenSecondFollows };

struct StraightSlide {
    Line line;
    End freed;  // the end of the line's list that gives up one cell per removed tile
    int step;   // change of position for every removed tile a tile slides past
    SameLineTweens sameLineTweens;
};

constexpr StraightSlide kLeft{Line::row, End::first, +1, SameLineTweens::allWhenSecondFollows};
constexpr StraightSlide kRight{Line::row, End::last, -1, SameLineTweens::all};
constexpr StraightSlide kTop{Line::column, End::last, -1, SameLineTweens::all};
constexpr StraightSlide kBottom{Line::column, End::first, +1, SameLineTweens::all};

int KeyOf(const ItemAttribute& a, Line line) { return line == Line::row ? a.ColumnY() : a.RowX(); }
int PosOf(const ItemAttribute& a, Line line) { return line == Line::row ? a.RowX() : a.ColumnY(); }
void SetPos(ItemAttribute& a, Line line, int pos) {
    line == Line::row ? a.SetRowX(pos) : a.SetColumnY(pos);
}

std::map<int, std::vector<int>>& ListsOf(ItemManager& board, Line line) {
    return line == Line::row ? board.tempLeftTestMap : board.tempTopTestMap;
}

void FreeOpenEnd(ItemManager& board, const StraightSlide& s, const ItemAttribute& removed) {
    auto& lists = ListsOf(board, s.line);
    auto it = lists.find(KeyOf(removed, s.line));
    if (it == lists.end() || it->second.empty()) return;
    std::vector<int>& list = it->second;
    if (s.freed == End::first)
        list.erase(list.begin());
    else
        list.pop_back();
}

std::map<int, std::vector<GameObject*>> GroupByLine(const std::vector<GameObject*>& tiles,
                                                    Line line) {
    std::map<int, std::vector<GameObject*>> lines;
    for (GameObject* tile : tiles)
        if (const ItemAttribute* a = tile->GetComponent<ItemAttribute>())
            lines[KeyOf(*a, line)].push_back(tile);
    return lines;
}

struct LineShift {
    std::vector<GameObject*> moved;
    std::vector<GameObject*> tweened;
};

// Shifts the tiles of one line by `step` for every removed tile of that line lying ahead of them.
void ShiftLine(Grid& map, const StraightSlide& s, const std::vector<GameObject*>& tiles,
               const std::vector<int>& removedPos, bool tweenAll, LineShift& out) {
    for (GameObject* tile : tiles) {
        ItemAttribute& a = *tile->GetComponent<ItemAttribute>();
        const int pos = PosOf(a, s.line);
        int passed = 0;
        for (int r : removedPos)
            if ((r - pos) * s.step > 0) ++passed;
        if (passed > 0) {
            map.Set(a.RowX(), a.ColumnY(), -1);
            SetPos(a, s.line, pos + passed * s.step);
            out.moved.push_back(tile);
        }
        if (passed > 0 || tweenAll) out.tweened.push_back(tile);
    }
}

const StraightSlide& RuleOf(ItemMoveType type) {
    switch (type) {
        case ItemMoveType::right:
            return kRight;
        case ItemMoveType::top:
            return kTop;
        case ItemMoveType::bottom:
            return kBottom;
        default:
            return kLeft;
    }
}

// The level record's slide codes 1..6, in order.
constexpr std::array<ItemMoveType, 6> kSlideCodes{ItemMoveType::left,   ItemMoveType::right,
                                                  ItemMoveType::top,    ItemMoveType::bottom,
                                                  ItemMoveType::inSIde, ItemMoveType::outSide};

ItemAttribute* AttributeOf(GameObject* go) {
    return go ? go->GetComponent<ItemAttribute>() : nullptr;
}

}  // namespace

void ItemManager::ItemMoveEffect(int moveIndex, GameObject* go1, GameObject* go2,
                                 float tweenSpeed) {
    if (moveIndex < 1 || moveIndex > int(kSlideCodes.size())) return;
    ItemAttribute* item1 = AttributeOf(go1);
    ItemAttribute* item2 = AttributeOf(go2);
    switch (kSlideCodes[size_t(moveIndex - 1)]) {
        case ItemMoveType::left:
            ItemLeftMove(item1, item2, tweenSpeed);
            break;
        case ItemMoveType::right:
            ItemRightMove(item1, item2, tweenSpeed);
            break;
        case ItemMoveType::top:
            ItemTopMove(item1, item2, tweenSpeed);
            break;
        case ItemMoveType::bottom:
            ItemBottomMove(item1, item2, tweenSpeed);
            break;
        case ItemMoveType::inSIde:
            ItemInSideMove(item1, item2, tweenSpeed);
            break;
        case ItemMoveType::outSide:
            ItemOutSideMove(item1, item2, tweenSpeed);
            break;
    }
    UpdateMapCollect();
}

void ItemManager::ItemLeftMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideStraight(ItemMoveType::left, item1, item2, tweenSpeed);
}

void ItemManager::ItemRightMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideStraight(ItemMoveType::right, item1, item2, tweenSpeed);
}

void ItemManager::ItemTopMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideStraight(ItemMoveType::top, item1, item2, tweenSpeed);
}

void ItemManager::ItemBottomMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideStraight(ItemMoveType::bottom, item1, item2, tweenSpeed);
}

void ItemManager::SlideStraight(ItemMoveType type, ItemAttribute* item1, ItemAttribute* item2,
                                float tweenSpeed) {
    if (!item1 || !item2) return;
    const StraightSlide& s = RuleOf(type);
    LevelFlags::isRestItem = true;
    FreeOpenEnd(*this, s, *item1);
    FreeOpenEnd(*this, s, *item2);
    const std::vector<GameObject*> tiles = SlidingTiles();
    auto lines = GroupByLine(tiles, s.line);
    const int key1 = KeyOf(*item1, s.line);
    const int key2 = KeyOf(*item2, s.line);
    const int pos1 = PosOf(*item1, s.line);
    const int pos2 = PosOf(*item2, s.line);
    LineShift shift;
    if (key1 == key2) {
        const bool tweenAll = s.sameLineTweens == SameLineTweens::all || pos2 == pos1 + 1;
        ShiftLine(testMap, s, lines[key1], {pos1, pos2}, tweenAll, shift);
    } else {
        ShiftLine(testMap, s, lines[key1], {pos1}, false, shift);
        ShiftLine(testMap, s, lines[key2], {pos2}, false, shift);
    }
    MarkSlid(*item1, *item2, shift.moved);
    TweenHandle last;
    for (GameObject* tile : shift.tweened) {
        const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
        TweenToCell(*tile, a->RowX(), a->ColumnY(), tweenSpeed, last);
    }
    EndSlide(last);
}

void ItemManager::TweenToCell(GameObject& tile, int x, int y, float tweenSpeed,
                              TweenHandle& last) const {
    last = Tweens::LocalMove(tile, GetItemPos(x, y), tweenSpeed);
}

// All tweens of a slide start in one frame with one duration, so the last one ends the movement.
void ItemManager::EndSlide(TweenHandle& last) {
    if (last.IsActive())
        last.OnKill([] { LevelFlags::isRestItem = false; });
    else
        LevelFlags::isRestItem = false;
}

std::vector<GameObject*> ItemManager::SlidingTiles() const {
    std::vector<GameObject*> tiles = itemObjects;
    for (GameObject* tile : hiddenItemObjects) {
        const bool waiting = tile->activeSelf() && tile->GetComponent<ItemAttribute>();
        if (waiting && std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
            tiles.push_back(tile);
    }
    return tiles;
}

void ItemManager::MarkSlid(const ItemAttribute& item1, const ItemAttribute& item2,
                           const std::vector<GameObject*>& moved) {
    testMap.Set(item1.RowX(), item1.ColumnY(), -1);
    testMap.Set(item2.RowX(), item2.ColumnY(), -1);
    for (GameObject* tile : moved) {
        const ItemAttribute* a = tile->GetComponent<ItemAttribute>();
        testMap.Set(a->RowX(), a->ColumnY(), a->Id());
    }
}
