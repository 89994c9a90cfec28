/*
 * Passes each link question to the level's Board and turns the cells where a path bends into world
 * positions. The overloads with Vector3 outputs look those up through SetPos, while the shorter
 * ones only say whether a path exists. ItemManager's instance must exist before any of them is
 * called.
 */
#include "board/JudgeRules_Base.h"

#include "board/ItemManager.h"

namespace {
// The rules keep nothing: every call reads the level's board afresh.
const Board& Cells() { return ItemManager::Instance()->testMap; }
}  // namespace

bool JudgeRules_Base::X_Link(int x1, int x2, int y2) const { return Cells().XLink(x1, x2, y2); }

bool JudgeRules_Base::Y_Link(int x1, int y1, int y2) const { return Cells().YLink(x1, y1, y2); }

// On failure z1 is set to zero rather than left as it was, so the return value must be checked
// before the point is used.
bool JudgeRules_Base::OneCornerLink(int x1, int y1, int x2, int y2, Vector3& z1) const {
    auto turn = Cells().OneCorner({x1, y1}, {x2, y2});
    z1 = turn ? SetPos(turn->x, turn->y, z1) : Vector3{0, 0, 0};
    return turn.has_value();
}

bool JudgeRules_Base::TwoCornerLink(int x1, int y1, int x2, int y2, Vector3& z1,
                                    Vector3& z2) const {
    auto turns = Cells().TwoCorner({x1, y1}, {x2, y2});
    z1 = turns ? SetPos(turns->first.x, turns->first.y, z1) : Vector3{0, 0, 0};
    z2 = turns ? SetPos(turns->second.x, turns->second.y, z2) : Vector3{0, 0, 0};
    return turns.has_value();
}

// Markers are keyed one higher than their cell, so cell (2, 3) is found under (3, 4). If no marker
// matches, the result is (100, 100, 0).
Vector3 JudgeRules_Base::SetPos(int x, int y, Vector3 /*pos*/) const {
    for (const auto& [record, marker] : ItemManager::Instance()->tempItemListPos)
        if (record->RowX() == x + 1 && record->ColumnY() == y + 1) return marker->position();
    return {100, 100, 0};
}

bool JudgeRules_Base::OneCornerLink(int x1, int y1, int x2, int y2) const {
    return Cells().OneCorner({x1, y1}, {x2, y2}).has_value();
}

bool JudgeRules_Base::TwoCornerLink(int x1, int y1, int x2, int y2) const {
    return Cells().TwoCorner({x1, y1}, {x2, y2}).has_value();
}
