// The six slides on the board value, boards drawn as text with no scene behind them: where every
// tile goes, which tiles are animated and along what steps, and what the line lists hold after.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/Board.h"

namespace {

using Cell = Board::Cell;
using Tile = Board::Tile;

// '.' is an empty cell, '1' and '2' the removed pair (a and b), any other character a tile whose
// picture id is that character, so the grid after the slide reads back as text.
struct Drawn {
    Board board;
    std::vector<Tile> tiles;  // column by column, as a board hands its tiles in
    Cell a, b;
};

Drawn Draw(const std::vector<std::string>& rows) {
    const int columns = int(rows[0].size());
    const int height = int(rows.size());
    Drawn d{Board(columns + 2, height + 2), {}, {}, {}};
    for (int x = 1; x <= columns; ++x)
        for (int y = 1; y <= height; ++y) {
            const char c = rows[size_t(y - 1)][size_t(x - 1)];
            if (c == '.') continue;
            d.board.Set(x, y, c);
            if (c == '1')
                d.a = {x, y};
            else if (c == '2')
                d.b = {x, y};
            else
                d.tiles.push_back({{x, y}, c});
        }
    return d;
}

std::vector<std::string> Text(const Board& board) {
    std::vector<std::string> rows;
    for (int y = 1; y <= board.height() - 2; ++y) {
        std::string row;
        for (int x = 1; x <= board.width() - 2; ++x)
            row += board.Get(x, y) == -1 ? '.' : char(board.Get(x, y));
        rows.push_back(row);
    }
    return rows;
}

// Rows keyed by y listing their occupied x, and columns keyed by x listing their occupied y.
Board::LineLists Occupied(const Board& board, bool rows) {
    Board::LineLists lists;
    for (int x = 1; x <= board.width() - 2; ++x)
        for (int y = 1; y <= board.height() - 2; ++y)
            if (board.Get(x, y) != -1) rows ? lists[y].push_back(x) : lists[x].push_back(y);
    for (auto& [key, list] : lists) std::sort(list.begin(), list.end());
    return lists;
}

struct SlideCase {
    const char* name;
    ItemMoveType kind;
    std::vector<std::string> before;
    std::vector<std::string> after;
    std::string animated;  // the tiles the steps name, in any order
};

// Each tile's steps run from where it stood, one after another, to where it ends; a tile
// without steps stays put.
void ExpectStepsChain(const std::vector<Tile>& before, const std::vector<Tile>& after,
                      const std::vector<Board::SlideStep>& steps) {
    std::vector<Cell> at;
    for (const Tile& t : before) at.push_back(t.at);
    for (const Board::SlideStep& s : steps) {
        ASSERT_LT(s.tile, at.size());
        EXPECT_EQ(s.from, at[s.tile]) << "step of tile " << char(before[s.tile].id);
        EXPECT_TRUE(s.from.x == s.to.x || s.from.y == s.to.y) << "a step runs along a line";
        at[s.tile] = s.to;
    }
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(at[i], after[i].at) << "tile " << char(after[i].id) << " is drawn elsewhere";
}

const std::vector<std::string> kFull = {"abcdef", "ghijkl", "mnopqr", "stuvwx",
                                        "yzABCD", "EFGHIJ", "KLMNOP", "QRSTUV"};

// The full 6 x 8 board with the pair put on two of its cells.
std::vector<std::string> FullWith(Cell a, Cell b) {
    std::vector<std::string> rows = kFull;
    rows[size_t(a.y - 1)][size_t(a.x - 1)] = '1';
    rows[size_t(b.y - 1)][size_t(b.x - 1)] = '2';
    return rows;
}

// kFull with some rows replaced.
std::vector<std::string> FullBut(const std::map<int, std::string>& rowsByY) {
    std::vector<std::string> rows = kFull;
    for (const auto& [y, row] : rowsByY) rows[size_t(y - 1)] = row;
    return rows;
}

const std::vector<SlideCase>& Cases() {
    using enum ItemMoveType;
    static const std::vector<SlideCase> cases = {
        // Left: tiles move to larger x, the empty cells gather at x = 1.
        {"left, pair side by side at the open end, b after a: the row is animated",
         left,
         {"12ab", "cdef"},
         {"..ab", "cdef"},
         "ab"},
        {"left, pair side by side at the open end, b before a: nothing at all",
         left,
         {"21ab", "cdef"},
         {"..ab", "cdef"},
         ""},
        {"left, pair apart: a tile passes one or both",
         left,
         {"a1b2", "cdef"},
         {"..ab", "cdef"},
         "ab"},
        {"left, pair side by side in the middle", left, {"a12b"}, {"..ab"}, "ab"},
        {"left, pair in two rows", left, {"ab1c", "2def"}, {".abc", ".def"}, "ab"},
        // Right: tiles move to smaller x; a row that lost both tiles is animated whole.
        {"right, pair apart in one row", right, {"a1b2", "cdef"}, {"ab..", "cdef"}, "ab"},
        {"right, pair at the open end: nothing moves, the row is animated",
         right,
         {"ab21"},
         {"ab.."},
         "ab"},
        {"right, pair at the open end of two rows: nothing at all",
         right,
         {"abc1", "def2"},
         {"abc.", "def."},
         ""},
        {"right, pair in two rows", right, {"abc1", "2def"}, {"abc.", "def."}, "def"},
        // Up: tiles move to smaller y.
        {"up, pair in one column", top, {"ab", "c1", "d2", "ef"}, {"ab", "cf", "d.", "e."}, "bf"},
        {"up, pair in two columns", top, {"1a", "bc", "de", "f2"}, {"ba", "dc", "fe", ".."}, "bdf"},
        // Down: tiles move to larger y.
        {"down, pair at the bottom of one column",
         bottom,
         {"ab", "cd", "e1", "f2"},
         {"a.", "c.", "eb", "fd"},
         "bd"},
        {"down, pair at the top of two columns: nothing at all",
         bottom,
         {"12", "ab", "cd"},
         {"..", "ab", "cd"},
         ""},
        // Inward: columns close towards the middle row line, then rows towards the middle
        // column line.
        {"inward, pair in both halves of two columns", inSIde, FullWith({2, 2}, {5, 7}),
         FullBut({{1, ".acdef"}, {2, "gbijkl"}, {7, "KLMNUP"}, {8, "QRSTV."}}), "abUV"},
        {"inward, pair across the middle of one column: the column is animated", inSIde,
         FullWith({3, 2}, {3, 7}),
         FullBut({{1, ".abdef"}, {2, "ghcjkl"}, {7, "KLSNOP"}, {8, ".QRTUV"}}), "abcouAGQRS"},
        {"inward, pair in the upper half of one column", inSIde, FullWith({4, 3}, {4, 4}),
         FullBut({{1, "abcef."}, {2, "ghikl."}, {3, "mnodqr"}, {4, "stujwx"}}), "defjkl"},
        {"inward, pair on the outer corners: nothing at all", inSIde, FullWith({1, 1}, {6, 8}),
         FullBut({{1, ".bcdef"}, {8, "QRSTU."}}), ""},
        {"inward, a tile walks two empty cells of its row", inSIde,
         FullBut({{1, "a.1def"}, {2, "gh2jkl"}}), FullBut({{1, "..adef"}, {2, ".ghjkl"}}), "agh"},
        // Outward: columns open away from the middle row line, rows towards the edges.
        {"outward, pair at the centre: nothing at all", outSide, FullWith({3, 4}, {4, 4}),
         FullBut({{4, "st..wx"}}), ""},
        {"outward, pair in the upper half of one column", outSide, FullWith({2, 2}, {2, 3}),
         FullBut({{2, "gtijkl"}, {3, "mo.pqr"}, {4, "su.vwx"}}), "otu"},
        {"outward, pair across the middle of one column: the column is animated", outSide,
         FullWith({5, 3}, {5, 6}),
         FullBut({{3, "mnopwr"}, {4, "stu.vx"}, {5, "yzA.BD"}, {6, "EFGHCJ"}}), "ekvwBCOU"},
    };
    return cases;
}

TEST(BoardSlides, EachSlideMovesAndAnimatesTheTilesItPromises) {
    for (const SlideCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        Drawn d = Draw(c.before);
        Board::LineLists rows = Occupied(d.board, true);
        Board::LineLists columns = Occupied(d.board, false);
        const std::vector<Tile> before = d.tiles;
        const auto steps = d.board.Slide(c.kind, d.a, d.b, d.tiles, {rows, columns});

        EXPECT_EQ(Text(d.board), c.after);
        for (const Tile& t : d.tiles)
            EXPECT_EQ(d.board.Get(t.at.x, t.at.y), t.id) << "tile " << char(t.id);
        std::string animated;
        for (const Board::SlideStep& s : steps)
            if (animated.find(char(d.tiles[s.tile].id)) == std::string::npos)
                animated += char(d.tiles[s.tile].id);
        std::string want = c.animated;
        std::sort(animated.begin(), animated.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(animated, want);
        ExpectStepsChain(before, d.tiles, steps);
        // The straight slides' lists stay exactly the occupied cells of each line.
        if (c.kind == ItemMoveType::left || c.kind == ItemMoveType::right) {
            EXPECT_EQ(rows, Occupied(d.board, true));
        } else if (c.kind == ItemMoveType::top || c.kind == ItemMoveType::bottom) {
            EXPECT_EQ(columns, Occupied(d.board, false));
        }
    }
}

TEST(BoardSlides, InwardReplacesTheColumnListsAndOutwardLeavesThem) {
    Drawn in = Draw(FullWith({2, 2}, {2, 7}));
    Board::LineLists rows, columns{{9, {9}}};
    in.board.Slide(ItemMoveType::inSIde, in.a, in.b, in.tiles, {rows, columns});
    // Read before the slide, with the pair still marked: column 2 gives up its top row for the
    // upper tile and its bottom row for the lower one.
    Board::LineLists want;
    for (int x = 1; x <= 6; ++x) want[x] = {1, 2, 3, 4, 5, 6, 7, 8};
    want[2] = {2, 3, 4, 5, 6, 7};
    EXPECT_EQ(columns, want);
    EXPECT_TRUE(rows.empty());

    Drawn out = Draw(FullWith({2, 2}, {2, 7}));
    Board::LineLists keep{{9, {9}}};
    out.board.Slide(ItemMoveType::outSide, out.a, out.b, out.tiles, {rows, keep});
    EXPECT_EQ(keep, (Board::LineLists{{9, {9}}}));
}

TEST(BoardSlides, OutwardStepsInTheLeftHalfCarryTheirTraceLine) {
    Drawn d = Draw(FullWith({2, 2}, {2, 3}));
    Board::LineLists rows, columns;
    const auto steps = d.board.Slide(ItemMoveType::outSide, d.a, d.b, d.tiles, {rows, columns});
    int traced = 0;
    for (const Board::SlideStep& s : steps) {
        const bool rowStep = s.from.y == s.to.y && s.from.x != s.to.x;
        if (rowStep) {
            ASSERT_NE(s.trace, nullptr);
            EXPECT_STREQ(s.trace, "-1<3.5");
            ++traced;
        } else {
            EXPECT_EQ(s.trace, nullptr);
        }
    }
    EXPECT_EQ(traced, 2);

    Drawn right = Draw(FullWith({5, 3}, {5, 6}));  // its row steps are in the right half
    for (const Board::SlideStep& s :
         right.board.Slide(ItemMoveType::outSide, right.a, right.b, right.tiles, {rows, columns}))
        EXPECT_EQ(s.trace, nullptr);
}

TEST(BoardSlides, InwardAndOutwardLeaveOtherBoardSizesAlone) {
    for (ItemMoveType kind : {ItemMoveType::inSIde, ItemMoveType::outSide}) {
        SCOPED_TRACE(int(kind));
        const std::vector<std::string> rows8x6 = {"abcdefgh", "ij1klmno", "pqrstuvw",
                                                  "xyzABCDE", "FGHIJ2KL", "MNOPQRST"};
        Drawn d = Draw(rows8x6);
        EXPECT_FALSE(d.board.FitsInwardOutward());
        EXPECT_TRUE(Draw(kFull).board.FitsInwardOutward());
        const std::vector<Tile> before = d.tiles;
        Board::LineLists lines{{1, {1, 2}}}, columns{{1, {1, 2}}};
        EXPECT_TRUE(d.board.Slide(kind, d.a, d.b, d.tiles, {lines, columns}).empty());
        EXPECT_EQ(Text(d.board), rows8x6);
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(d.tiles[i].at, before[i].at);
        EXPECT_EQ(columns, (Board::LineLists{{1, {1, 2}}}));
    }
}

}  // namespace
