// Play mode 5, inward and outward: a column pass along the removed tiles' columns, then a row pass
// over every row. The rules are drawn on the 6 x 8 board with its centre lines between rows 4 and 5
// and between columns 3 and 4, so other board sizes are refused.
//
// The grid stays exact: after each pass a cell is marked exactly where a tile stands, so no stale
// mark blocks a link path and the row pass never steps a tile onto another one. With that, the
// cell each removal frees is simply the one its column pass leaves behind.
#include <algorithm>
#include <optional>
#include <vector>

#include "board/Board.h"

namespace {

using Cell = Board::Cell;
using Tile = Board::Tile;
using SlideStep = Board::SlideStep;

constexpr int kColumns = 6;
constexpr int kRows = 8;
constexpr int kUpperLast = 4;  // rows 1..4 form the upper half, 5..8 the lower one
constexpr int kLeftLast = 3;   // columns 1..3 form the left half, 4..6 the right one

bool InUpperHalf(int y) { return y <= kUpperLast; }
bool InLeftHalf(int x) { return x <= kLeftLast; }

enum class Direction { inward, outward };

Board::LineLists MarkedRows(const Board& board) {
    Board::LineLists lists;
    for (int x = 1; x <= kColumns; ++x)
        for (int y = 1; y <= kRows; ++y)
            if (board.Get(x, y) != -1) lists[x].push_back(y);
    return lists;
}

// Inward, each removed tile gives up the topmost (upper half) or bottommost (lower half) row of its
// column's list; the lists stay for the next inward slide to replace.
void FreeInward(const Board& board, Board::LineLists& columns, Cell a, Cell b) {
    columns = MarkedRows(board);
    for (Cell removed : {a, b}) {
        auto it = columns.find(removed.x);
        if (it == columns.end() || it->second.empty()) continue;
        if (InUpperHalf(removed.y))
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
// the cells they leave; returns the steps to animate.
std::vector<SlideStep> ColumnPass(Board& board, std::vector<Tile>& tiles, Direction d, Cell a,
                                  Cell b, std::vector<size_t>& moved) {
    const bool acrossCentre = a.x == b.x && InUpperHalf(a.y) != InUpperHalf(b.y);
    std::vector<SlideStep> steps;
    for (size_t i = 0; i < tiles.size(); ++i) {
        const Cell from = tiles[i].at;
        int shift = 0;
        for (Cell removed : {a, b})
            if (removed.x == from.x) shift += ColumnShift(d, removed.y, from.y);
        const bool inRemovedColumn = from.x == a.x || from.x == b.x;
        if (shift != 0) {
            board.Set(from.x, from.y, -1);
            tiles[i].at.y += shift;
            moved.push_back(i);
        }
        if (shift != 0 || (acrossCentre && inRemovedColumn)) steps.push_back({i, from, tiles[i].at});
    }
    return steps;
}

// How the row pass treats one empty cell: the half it works in, the way its tiles step, and the
// debug lines it writes.
struct RowWalk {
    int step;  // +1 steps towards larger x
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
bool FreeInHalf(const Board& board, const RowWalk& w, int x, int y) {
    return Inside(w, x) && board.Get(x, y) == -1;
}

std::optional<size_t> TileAt(const std::vector<Tile>& tiles, Cell c) {
    auto it = std::find_if(tiles.begin(), tiles.end(), [c](const Tile& t) { return t.at == c; });
    if (it == tiles.end()) return std::nullopt;
    return size_t(it - tiles.begin());
}

// Steps the tiles of row y that lie behind empty column e towards it, while a cell is free.
void WalkTowards(Board& board, std::vector<Tile>& tiles, const RowWalk& w, int e, int y,
                 std::vector<int>& marked, std::vector<SlideStep>& steps) {
    const size_t count = marked.size();
    for (size_t n = 0; n < count; ++n) {
        // Tiles nearest the empty cell go first, so the ones behind them find room.
        int& o = marked[w.step > 0 ? count - 1 - n : n];
        while ((e - o) * w.step > 0 && Inside(w, o)) {
            const bool ruleA = FreeInHalf(board, w, o + w.step, y);
            const bool ruleB = !ruleA && FreeInHalf(board, w, o + 2 * w.step, y);
            if (!ruleA && !ruleB) break;
            const std::optional<size_t> tile = TileAt(tiles, {o, y});
            if (!tile) break;
            const Cell from{o, y};
            board.Set(o, y, -1);
            o += w.step;
            tiles[*tile].at.x = o;
            board.Set(o, y, tiles[*tile].id);
            const char* trace = w.everyMoveLine ? w.everyMoveLine : ruleB ? w.ruleBLine : nullptr;
            steps.push_back({*tile, from, {o, y}, trace});
        }
    }
}

void RowPass(Board& board, std::vector<Tile>& tiles, Direction d, std::vector<SlideStep>& steps) {
    for (int y = 1; y <= kRows; ++y) {
        std::vector<int> empty;
        std::vector<int> marked;
        for (int x = 1; x <= kColumns; ++x) (board.Get(x, y) == -1 ? empty : marked).push_back(x);
        if (empty.empty() || marked.empty()) continue;
        for (int e : empty) WalkTowards(board, tiles, WalkFor(d, e), e, y, marked, steps);
    }
}

}  // namespace

bool Board::FitsInwardOutward() const {
    return width() == kColumns + 2 && height() == kRows + 2;
}

std::vector<SlideStep> Board::SlideInOut(ItemMoveType kind, Cell a, Cell b,
                                         std::vector<Tile>& tiles, LineLists& columns) {
    if (!FitsInwardOutward()) return {};
    const Direction d = kind == ItemMoveType::inSIde ? Direction::inward : Direction::outward;
    if (d == Direction::inward) FreeInward(*this, columns, a, b);
    std::vector<size_t> moved;
    std::vector<SlideStep> steps = ColumnPass(*this, tiles, d, a, b, moved);
    MarkSlid(a, b, tiles, moved);
    RowPass(*this, tiles, d, steps);
    return steps;
}
