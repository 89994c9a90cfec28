/*
 * Builds link paths out of straight runs. The one-turn test joins two runs at a corner; the
 * two-turn test walks out from the first cell and tries the one-turn test from the empty cells it
 * reaches. Cells are read from ItemManager's testMap, so that map has to be current before a call.
 */
#include "board/JudgeRules_Base.h"

#include <algorithm>
#include <utility>

#include "board/ItemManager.h"

namespace {
// Only empty cells carry a path; the border reads as empty, and so does anything past it.
bool Passable(int x, int y) { return ItemManager::Instance()->testMap.Get(x, y) == -1; }

// Both ends are left out of the test, so they may hold tiles: 3 and 4 link without a call to open,
// while equal ends give false.
template <class CellOpen>
bool StraightBetween(int a, int b, CellOpen open) {
    auto [lo, hi] = std::minmax(a, b);
    if (lo == hi) return false;
    for (int i = lo + 1;; ++i) {
        if (i == hi) return true;
        if (!open(i)) return false;
    }
}

struct Step {
    int dx, dy;
};
// Right, left, down, up: the order decides which of several two-turn paths is reported.
constexpr Step kWalks[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
}  // namespace

bool JudgeRules_Base::X_Link(int x1, int x2, int y2) const {
    return StraightBetween(x1, x2, [y2](int x) { return Passable(x, y2); });
}

bool JudgeRules_Base::Y_Link(int x1, int y1, int y2) const {
    return StraightBetween(y1, y2, [x1](int y) { return Passable(x1, y); });
}

bool JudgeRules_Base::OneCornerLink(int x1, int y1, int x2, int y2, Vector3& z1) const {
    // The runs skip their ends, so the corner cell needs its own test. Cells sharing a row or
    // column fail here, because one run would have equal ends.
    if (Passable(x1, y2) && X_Link(x1, x2, y2) && Y_Link(x1, y1, y2)) {
        z1 = SetPos(x1, y2, z1);
        return true;
    }
    if (Passable(x2, y1) && X_Link(x1, x2, y1) && Y_Link(x2, y1, y2)) {
        z1 = SetPos(x2, y1, z1);
        return true;
    }
    z1 = {0, 0, 0};
    return false;
}

bool JudgeRules_Base::TwoCornerLink(int x1, int y1, int x2, int y2, Vector3& z1,
                                    Vector3& z2) const {
    const ItemManager* board = ItemManager::Instance();
    const int maxX = board->columNum + 1;
    const int maxY = board->RowNum + 1;
    for (Step step : kWalks) {
        for (int x = x1 + step.dx, y = y1 + step.dy; x >= 0 && y >= 0 && x <= maxX && y <= maxY;
             x += step.dx, y += step.dy) {
            if (!Passable(x, y)) break;
            if (OneCornerLink(x, y, x2, y2, z1)) {
                // z2 is the turn on the first cell's line, z1 the one on the second cell's.
                z2 = SetPos(x, y, z2);
                return true;
            }
        }
    }
    z1 = {0, 0, 0};
    z2 = {0, 0, 0};
    return false;
}

// Marker records are matched one higher than grid cells, so border cell (0, 3) looks for record
// (1, 4). Without a match the link still counts and gets the fixed position below.
Vector3 JudgeRules_Base::SetPos(int x, int y, Vector3 /*pos*/) const {
    for (const auto& [record, marker] : ItemManager::Instance()->tempItemListPos)
        if (record->RowX() == x + 1 && record->ColumnY() == y + 1) return marker->position();
    return {100, 100, 0};
}

bool JudgeRules_Base::OneCornerLink(int x1, int y1, int x2, int y2) const {
    Vector3 unused;
    return OneCornerLink(x1, y1, x2, y2, unused);
}

bool JudgeRules_Base::TwoCornerLink(int x1, int y1, int x2, int y2) const {
    Vector3 unused1;
    Vector3 unused2;
    return TwoCornerLink(x1, y1, x2, y2, unused1, unused2);
}
