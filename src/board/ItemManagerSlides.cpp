// Play mode 5: after every removed pair the tiles slide to close the gap. The board works out
// where every tile goes (Board::Slide); this side moves the tile objects and animates them along
// its steps, with the busy flag up until the last movement ends.
#include <algorithm>
#include <array>
#include <vector>

#include "board/ItemManager.h"
#include "board/ItemMoveType.h"
#include "data/LevelFlags.h"
#include "engine/Log.h"
#include "engine/Tween.h"

namespace {

// The level record's slide codes 1..6, in order.
constexpr std::array<ItemMoveType, 6> kSlideCodes{ItemMoveType::left,   ItemMoveType::right,
                                                  ItemMoveType::top,    ItemMoveType::bottom,
                                                  ItemMoveType::inSIde, ItemMoveType::outSide};

// A null object and one without the component both give null, which the slide functions take as a
// reason not to slide.
ItemAttribute* AttributeOf(GameObject* go) {
    return go ? go->GetComponent<ItemAttribute>() : nullptr;
}

Board::Cell CellOf(const ItemAttribute& a) { return {a.RowX(), a.ColumnY()}; }

}  // namespace

// Turns the 1-based slide code into a direction and runs that slide. A code outside 1 to 6 returns
// before anything is touched, the picture lists included.
void ItemManager::ItemMoveEffect(int moveIndex, GameObject* go1, GameObject* go2,
                                 float tweenSpeed) {
    if (moveIndex < 1 || moveIndex > int(kSlideCodes.size())) return;
    ItemAttribute* item1 = AttributeOf(go1);
    ItemAttribute* item2 = AttributeOf(go2);
    // The table is needed because the codes do not follow the enum's values: code 5 reads index 4
    // and gives inSIde, whose enum value is 5, while outSide has the value 4 but the code 6.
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
    // Runs after the tiles' records have their new cells, and also when the chosen slide declined
    // to move anything.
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
    // Must come before the flag is raised: only SlideTiles leads to EndSlide, so returning later
    // would leave the busy flag up.
    if (!item1 || !item2) return;
    LevelFlags::isRestItem = true;
    SlideTiles(type, *item1, *item2, tweenSpeed);
}

void ItemManager::SlideTiles(ItemMoveType type, const ItemAttribute& item1,
                             const ItemAttribute& item2, float tweenSpeed) {
    // The two lists run in parallel: tiles[i] is the board's view of objects[i]. A tile without an
    // ItemAttribute goes into neither, which keeps the indexes in step.
    std::vector<GameObject*> objects;
    std::vector<Board::Tile> tiles;
    for (GameObject* tile : SlidingTiles())
        if (const ItemAttribute* a = tile->GetComponent<ItemAttribute>()) {
            objects.push_back(tile);
            tiles.push_back({CellOf(*a), a->Id()});
        }
    // Slide changes the entries of tiles to their final cells and returns the movements to show.
    // Its step.tile is an index into these lists.
    const std::vector<Board::SlideStep> steps = testMap.Slide(
        type, CellOf(item1), CellOf(item2), tiles, {tempLeftTestMap, tempTopTestMap});
    // The records take their final cells at once, before any tween has run, so code that reads
    // them during the animation already sees the finished layout.
    for (size_t i = 0; i < objects.size(); ++i) {
        ItemAttribute& a = *objects[i]->GetComponent<ItemAttribute>();
        a.SetRowX(tiles[i].at.x);
        a.SetColumnY(tiles[i].at.y);
    }
    // Stays a default handle when the slide yields no steps; EndSlide then has no running tween to
    // wait for.
    TweenHandle last;
    for (const Board::SlideStep& step : steps) {
        if (step.trace) Debug::Log(step.trace);
        last = Tweens::LocalMove(*objects[step.tile], GetItemPos(step.to.x, step.to.y), tweenSpeed);
    }
    EndSlide(last);
}

// All tweens of a slide start in one frame with one duration, so the last one ends the movement.
void ItemManager::EndSlide(TweenHandle& last) {
    // With no active tween there is no kill to wait for, so the flag is lowered at once; otherwise
    // a slide that moved nothing would leave the board busy.
    if (last.IsActive())
        last.OnKill([] { LevelFlags::isRestItem = false; });
    else
        LevelFlags::isRestItem = false;
}

std::vector<GameObject*> ItemManager::SlidingTiles() const {
    std::vector<GameObject*> tiles = itemObjects;
    for (GameObject* tile : hiddenItemObjects) {
        // A hidden-list tile that is still active is waiting for its removal. Once it is inactive
        // it is off the screen and takes no part in the slide.
        const bool waiting = tile->activeSelf() && tile->GetComponent<ItemAttribute>();
        // A tile found in both lists must go in only once, or the board would be given two tiles
        // on one cell.
        if (waiting && std::find(tiles.begin(), tiles.end(), tile) == tiles.end())
            tiles.push_back(tile);
    }
    return tiles;
}
