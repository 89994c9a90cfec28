// Play mode 5, inward and outward: the board's rules for them are drawn on the 6 x 8 board, so a
// level of another size keeps its tiles where they are and says why.
#include <string>

#include "board/ItemManager.h"
#include "data/LevelFlags.h"
#include "engine/Log.h"

void ItemManager::ItemInSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideInOut(ItemMoveType::inSIde, item1, item2, tweenSpeed);
}

void ItemManager::ItemOutSideMove(ItemAttribute* item1, ItemAttribute* item2, float tweenSpeed) {
    SlideInOut(ItemMoveType::outSide, item1, item2, tweenSpeed);
}

void ItemManager::SlideInOut(ItemMoveType type, ItemAttribute* item1, ItemAttribute* item2,
                             float tweenSpeed) {
    if (!item1 || !item2) return;
    if (!testMap.FitsInwardOutward()) {
        Debug::LogError("滑动方式 " + std::string(type == ItemMoveType::inSIde ? "5" : "6") +
                        " 只用于 6 列 8 行的棋盘，当前 " + std::to_string(columNum) + " 列 " +
                        std::to_string(RowNum) + " 行，不滑动");
        return;
    }
    LevelFlags::isRestItem = true;
    SlideTiles(type, *item1, *item2, tweenSpeed);
}
