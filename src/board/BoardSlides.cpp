// The slides of play mode 5 on the grid alone. The straight slides keep each row (left, right) or
// column (up, down) packed against one end; their line lists hold the occupied positions of every
// line, so a removal always frees the line's open end.
//
// The grid is kept marked exactly where tiles stand: a moving tile clears the cell it leaves and
// marks the one it reaches. On an unbroken line that empties the same cell as freeing the open end
// would, and it stays true when a second pair was taken off before the first one's slide.
#include <initializer_list>

#include "board/Board.h"

namespace {

using Cell = Board::Cell;
using Tile = Board::Tile;

enum class Line { row, column };  // a row is keyed by its y and runs along x
// Which tiles of a line that lost both removed tiles are animated besides the moved ones.
enum class SameLineSteps { all, allWhenSecondFollows };

struct StraightSlide {
    Line line;
    int step;  // change of position for every removed tile a tile slides past
    SameLineSteps sameLine;
};

constexpr StraightSlide kLeft{Line::row, +1, SameLineSteps::allWhenSecondFollows};
constexpr StraightSlide kRight{Line::row, -1, SameLineSteps::all};
constexpr StraightSlide kTop{Line::column, -1, SameLineSteps::all};
constexpr StraightSlide kBottom{Line::column, +1, SameLineSteps::all};

const StraightSlide& RuleOf(ItemMoveType kind) {
    switch (kind) {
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

int KeyOf(Cell c, Line line) { return line == Line::row ? c.y : c.x; }
int& PosOf(Cell& c, Line line) { return line == Line::row ? c.x : c.y; }

// Tiles move away from the end they leave open, so that end's entry goes: the first of the
// ascending list when they move to larger positions, the last otherwise.
void FreeOpenEnd(Board::LineLists& lists, const StraightSlide& s, Cell removed) {
    auto it = lists.find(KeyOf(removed, s.line));
    if (it == lists.end() || it->second.empty()) return;
    std::vector<int>& list = it->second;
    if (s.step > 0)
        list.erase(list.begin());
    else
        list.pop_back();
}

// The indices of the tiles on line `key`, in tile order.
std::vector<size_t> LineOf(const std::vector<Tile>& tiles, Line line, int key) {
    std::vector<size_t> on;
    for (size_t i = 0; i < tiles.size(); ++i)
        if (KeyOf(tiles[i].at, line) == key) on.push_back(i);
    return on;
}

struct LineShift {
    std::vector<size_t> moved;
    std::vector<Board::SlideStep> steps;
};

// Shifts the tiles of one line by `step` for every removed tile of that line lying ahead of them.
void ShiftLine(Board& board, const StraightSlide& s, std::vector<Tile>& tiles,
               const std::vector<size_t>& line, std::initializer_list<int> removedPos,
               bool stepAll, LineShift& out) {
    for (size_t i : line) {
        const Cell from = tiles[i].at;
        int& pos = PosOf(tiles[i].at, s.line);
        int passed = 0;
        for (int r : removedPos)
            if ((r - pos) * s.step > 0) ++passed;
        if (passed > 0) {
            board.Set(from.x, from.y, -1);
            pos += passed * s.step;
            out.moved.push_back(i);
        }
        if (passed > 0 || stepAll) out.steps.push_back({i, from, tiles[i].at});
    }
}

}  // namespace

std::vector<Board::SlideStep> Board::Slide(ItemMoveType kind, Cell a, Cell b,
                                           std::vector<Tile>& tiles, SlideLists lists) {
    if (kind == ItemMoveType::inSIde || kind == ItemMoveType::outSide)
        return SlideInOut(kind, a, b, tiles, lists.columns);
    return SlideStraight(kind, a, b, tiles, lists);
}

std::vector<Board::SlideStep> Board::SlideStraight(ItemMoveType kind, Cell a, Cell b,
                                                   std::vector<Tile>& tiles, SlideLists lists) {
    const StraightSlide& s = RuleOf(kind);
    LineLists& own = s.line == Line::row ? lists.rows : lists.columns;
    FreeOpenEnd(own, s, a);
    FreeOpenEnd(own, s, b);
    const int keyA = KeyOf(a, s.line);
    const int keyB = KeyOf(b, s.line);
    const int posA = PosOf(a, s.line);
    const int posB = PosOf(b, s.line);
    LineShift shift;
    if (keyA == keyB) {
        const bool stepAll = s.sameLine == SameLineSteps::all || posB == posA + 1;
        ShiftLine(*this, s, tiles, LineOf(tiles, s.line, keyA), {posA, posB}, stepAll, shift);
    } else {
        ShiftLine(*this, s, tiles, LineOf(tiles, s.line, keyA), {posA}, false, shift);
        ShiftLine(*this, s, tiles, LineOf(tiles, s.line, keyB), {posB}, false, shift);
    }
    MarkSlid(a, b, tiles, shift.moved);
    return shift.steps;
}

void Board::MarkSlid(Cell a, Cell b, const std::vector<Tile>& tiles,
                     const std::vector<size_t>& moved) {
    Set(a.x, a.y, -1);
    Set(b.x, b.y, -1);
    for (size_t i : moved) Set(tiles[i].at.x, tiles[i].at.y, tiles[i].id);
}
