/*
 * Decides whether two cells can be joined by a path of at most two turns, and builds pair listing
 * and the dead-end test on that. Link tries straight, one-turn and two-turn paths in that order,
 * so the first hit has the fewest turns. Each longer search reuses the shorter one from another
 * starting cell. Only Remove writes to the grid.
 */
#include "board/Board.h"

#include <algorithm>

namespace {
template <class CellOpen>
bool StraightBetween(int a, int b, CellOpen open) {
    // The end cells are never tested, since they normally hold the tiles being linked. Neighbours
    // such as 3 and 4 therefore link without a single call to open.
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

bool Board::XLink(int x1, int x2, int y) const {
    return StraightBetween(x1, x2, [&](int x) { return Passable(x, y); });
}

bool Board::YLink(int x, int y1, int y2) const {
    return StraightBetween(y1, y2, [&](int y) { return Passable(x, y); });
}

std::optional<Board::Cell> Board::OneCorner(Cell a, Cell b) const {
    // The links skip their end cells, so the corner needs its own Passable test. Cells sharing a
    // row or column always fail here, because one of the two links then has zero length.
    if (Passable(a.x, b.y) && XLink(a.x, b.x, b.y) && YLink(a.x, a.y, b.y)) return Cell{a.x, b.y};
    if (Passable(b.x, a.y) && XLink(a.x, b.x, a.y) && YLink(b.x, a.y, b.y)) return Cell{b.x, a.y};
    return std::nullopt;
}

std::optional<std::pair<Board::Cell, Board::Cell>> Board::TwoCorner(Cell a, Cell b) const {
    // InBounds ends the walk: outside the grid Passable is true, so it would otherwise run on
    // forever. With a = (1,1), b = (3,1), (2,1) and (1,2) occupied and row 0 empty, the upward
    // walk gives z1 = (3,0), z2 = (1,0).
    for (Step step : kWalks)
        for (Cell c{a.x + step.dx, a.y + step.dy}; InBounds(c.x, c.y) && Passable(c.x, c.y);
             c.x += step.dx, c.y += step.dy)
            if (auto z1 = OneCorner(c, b)) return std::pair{*z1, c};
    return std::nullopt;
}

std::optional<Board::LinkPath> Board::Link(Cell a, Cell b) const {
    // Pictures are not compared here; callers pass cells of one picture. A cell never links to
    // itself.
    if (a.x == b.x ? YLink(a.x, a.y, b.y) : a.y == b.y && XLink(a.x, b.x, a.y))
        return LinkPath{0, {}, {}};
    if (auto z1 = OneCorner(a, b)) return LinkPath{1, *z1, {}};
    if (auto z = TwoCorner(a, b)) return LinkPath{2, z->first, z->second};
    return std::nullopt;
}

void Board::Remove(Cell a, Cell b) {
    Set(a.x, a.y, -1);
    Set(b.x, b.y, -1);
}

std::vector<std::pair<size_t, size_t>> Board::LinkablePairs(
    const std::vector<Cell>& sameCells) const {
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t p = 0; p < sameCells.size(); ++p)
        for (size_t q = p + 1; q < sameCells.size(); ++q)
            if (Link(sameCells[p], sameCells[q])) pairs.emplace_back(p, q);
    return pairs;
}

bool Board::AnyLinkablePair(const std::vector<Cell>& sameCells) const {
    for (size_t p = 0; p < sameCells.size(); ++p)
        for (size_t q = p + 1; q < sameCells.size(); ++q)
            if (Link(sameCells[p], sameCells[q])) return true;
    return false;
}

bool Board::IsDeadEnd(const std::vector<std::vector<Cell>>& pictureLists) const {
    // With no lists, or only lists of fewer than two cells, the answer is true, so a cleared board
    // also counts as a dead end.
    return std::none_of(pictureLists.begin(), pictureLists.end(),
                        [this](const auto& cells) { return AnyLinkablePair(cells); });
}
