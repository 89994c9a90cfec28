// The board as a plain value: link search, removal, linkable pairs and the dead-end test on
// boards written as text, with no scene behind them.
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "LinkOracle.h"
#include "board/Board.h"

namespace {

using Cell = Board::Cell;

// The tile area as text, padded with the empty border ring: '.' is empty, a digit a picture,
// 'A' and 'B' the two ends of the path asked about (picture 0).
struct Drawn {
    Board board;
    Cell a, b;
};

Drawn Draw(const std::vector<std::string>& rows) {
    Drawn d{Board(int(rows[0].size()) + 2, int(rows.size()) + 2), {}, {}};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            char c = rows[y][x];
            Cell at{int(x) + 1, int(y) + 1};
            if (c == 'A') d.a = at;
            if (c == 'B') d.b = at;
            int id = c == 'A' || c == 'B' ? 0 : c == '.' ? -1 : c - '0';
            d.board.Set(at.x, at.y, id);
        }
    return d;
}

struct LinkCase {
    const char* name;
    std::vector<std::string> rows;
    int turns;  // -1: no link
    Cell z1, z2;
};

TEST(BoardValue, LinkFindsTheTurnsTheRulesPrefer) {
    const LinkCase cases[] = {
        {"side by side in a row, boxed in", {"111", "AB1", "111"}, 0, {}, {}},
        {"side by side in a column", {"1A1", "1B1", "111"}, 0, {}, {}},
        {"straight through empty cells", {"1111", "A..B", "1111"}, 0, {}, {}},
        {"column blocked, boxed in", {"111", "1A1", "111", "1B1", "111"}, -1, {}, {}},
        {"aligned but only a turn away", {"A.", "1.", "B."}, 2, {2, 3}, {2, 1}},
        {"round the left border", {"A1", "11", "B1"}, 2, {0, 3}, {0, 1}},
        {"top row over the border", {"A1B", "111"}, 2, {3, 0}, {1, 0}},
        {"one turn: the corner in the first tile's column first", {"A.", ".B"}, 1, {1, 2}, {}},
        {"one turn: the other corner", {"A.", "1B"}, 1, {2, 1}, {}},
        {"two turns: right before left", {".A.", ".1.", ".B.", "111"}, 2, {3, 3}, {3, 1}},
        {"two turns: left before down",
         {"111111", "1.A111", "1....1", "1.11.1", "1...B1", "111111"},
         2,
         {2, 5},
         {2, 2}},
        {"two turns: down before up", {"1...1", "1A1B1", "1...1", "11111"}, 2, {4, 3}, {2, 3}},
        {"two turns: the nearest cell of a direction wins",
         {"A..1", "1..1", "1..1", "B..1", "1111"},
         2,
         {2, 4},
         {2, 1}},
        {"more than two turns", {"A1.", "..1", "1.B"}, -1, {}, {}},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Drawn d = Draw(c.rows);
        auto path = d.board.Link(d.a, d.b);
        ASSERT_EQ(path ? path->turns : -1, c.turns);
        if (c.turns >= 1) {
            EXPECT_EQ(path->z1, c.z1);
        }
        if (c.turns == 2) {
            EXPECT_EQ(path->z2, c.z2);
        }
        // The rules look only at cells: the pair links the same both ways round, and a path
        // never depends on the pictures at its ends.
        auto back = d.board.Link(d.b, d.a);
        EXPECT_EQ(back.has_value(), path.has_value());
        if (path) {
            EXPECT_EQ(back->turns, path->turns);
        }
    }
}

TEST(BoardValue, StraightTestsNeedTwoCellsAndEmptyBetween) {
    Drawn d = Draw({"A.1B"});
    EXPECT_FALSE(d.board.XLink(1, 1, 1));  // the same cell
    EXPECT_TRUE(d.board.XLink(1, 2, 1));   // neighbours, whatever they hold
    EXPECT_TRUE(d.board.XLink(1, 3, 1));
    EXPECT_FALSE(d.board.XLink(1, 4, 1));
    EXPECT_FALSE(d.board.XLink(4, 1, 1));  // either way round
    EXPECT_TRUE(d.board.YLink(2, 0, 2));   // down a column from border to border
    EXPECT_FALSE(d.board.YLink(3, 0, 2));
    EXPECT_FALSE(d.board.YLink(3, 0, 0));
}

// Ten thousand pairs on random boards from sparse to crowded: the rules link exactly the pairs
// an independent search joins with at most two turns, and the turns they give are a real path.
TEST(BoardValue, LinkAgreesWithABreadthFirstSearch) {
    std::mt19937 gen(20270102);
    int outcomes[4] = {};  // straight, one turn, two turns, none
    for (int n = 0; n < 500; ++n) {
        const int columns = 1 + int(gen() % 8), rows = 1 + int(gen() % 10);
        std::bernoulli_distribution full(0.2 + 0.6 * (n % 5) / 4.0);
        Board board(columns + 2, rows + 2);
        std::vector<CellXY> tiles;
        for (int x = 1; x <= columns; ++x)
            for (int y = 1; y <= rows; ++y)
                if (full(gen)) {
                    board.Set(x, y, int(gen() % 6));
                    tiles.push_back({x, y});
                }
        if (tiles.size() < 2) continue;
        std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
        for (int k = 0; k < 20; ++k) {
            CellXY p = tiles[pick(gen)], q = tiles[pick(gen)];
            if (p.x == q.x && p.y == q.y) continue;
            SCOPED_TRACE(testing::Message() << "board " << n << " (" << p.x << "," << p.y
                                            << ")-(" << q.x << "," << q.y << ")");
            const int fewest = FewestTurns(board, p, q);
            auto path = board.Link({p.x, p.y}, {q.x, q.y});
            ASSERT_EQ(path.has_value(), fewest >= 0 && fewest <= 2) << "fewest turns " << fewest;
            ++outcomes[path ? path->turns : 3];
            if (!path) continue;
            // The rules try the straight line first, then one turn, so they find the fewest.
            EXPECT_EQ(path->turns, fewest);
            const CellXY z1{path->z1.x, path->z1.y}, z2{path->z2.x, path->z2.y};
            if (path->turns == 1) {
                EXPECT_TRUE(IsTurn(board, p, z1, q));
            }
            if (path->turns == 2) {
                EXPECT_TRUE(ClearLine(board, p, z2) && board.Passable(z2.x, z2.y));
                EXPECT_TRUE(IsTurn(board, z2, z1, q));
            }
        }
    }
    for (int seen : outcomes) EXPECT_GT(seen, 300);
}

TEST(BoardValue, RemovalOpensThePath) {
    Drawn d = Draw({"A00B"});
    EXPECT_FALSE(d.board.XLink(1, 4, 1));
    d.board.Remove({2, 1}, {3, 1});
    EXPECT_EQ(d.board.Get(2, 1), -1);
    EXPECT_EQ(d.board.Get(3, 1), -1);
    EXPECT_TRUE(d.board.XLink(1, 4, 1));
}

TEST(BoardValue, LinkablePairsAndTheDeadEnd) {
    // Picture 0 at the four corners of a crowded square: only the pairs along an edge link, round
    // the border; the diagonal ones would need three turns.
    Board board = Draw({"011110", "111111", "111111", "011110"}).board;
    const std::vector<Cell> corners{{1, 1}, {6, 1}, {1, 4}, {6, 4}};
    using Pairs = std::vector<std::pair<size_t, size_t>>;
    EXPECT_EQ(board.LinkablePairs(corners), (Pairs{{0, 1}, {0, 2}, {1, 3}, {2, 3}}));
    EXPECT_EQ(board.LinkablePairs({{1, 1}}), Pairs{});
    EXPECT_FALSE(board.IsDeadEnd({{{2, 2}, {3, 2}}, corners}));

    // Two pairs crossed inside a closed ring block each other, until one of them is removed.
    Board crossed = Draw({"5555", "5015", "5105", "5555"}).board;
    const std::vector<Cell> zeros{{2, 2}, {3, 3}}, ones{{3, 2}, {2, 3}};
    EXPECT_TRUE(crossed.IsDeadEnd({zeros, ones}));
    crossed.Remove(ones[0], ones[1]);
    EXPECT_FALSE(crossed.IsDeadEnd({zeros}));
    EXPECT_TRUE(board.IsDeadEnd({}));
    EXPECT_TRUE(board.IsDeadEnd({{}, {{1, 1}}}));
}

}  // namespace
