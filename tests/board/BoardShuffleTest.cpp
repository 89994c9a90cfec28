// The reshuffles on the board value, with the draws scripted or seeded: which cells the tiles
// reach, in what order the numbers are drawn, and what the grid holds afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "board/Board.h"
#include "board/RandomSource.h"

namespace {

using Cell = Board::Cell;
using Tile = Board::Tile;

// Hands out the scripted numbers and keeps the upper bound of every draw asked for.
struct Script final : RandomSource {
    explicit Script(std::vector<int> d) : draws(std::move(d)) {}
    int Range(int minInclusive, int maxExclusive) override {
        EXPECT_EQ(minInclusive, 0);
        bounds.push_back(maxExclusive);
        return next < draws.size() ? draws[next++] : 0;
    }
    std::vector<int> draws, bounds;
    size_t next = 0;
};

struct Seeded final : RandomSource {
    explicit Seeded(unsigned seed) : gen(seed) {}
    int Range(int minInclusive, int maxExclusive) override {
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(gen);
    }
    std::mt19937 gen;
};

Board WithTiles(int columns, int rows, const std::vector<Tile>& tiles) {
    Board b(columns + 2, rows + 2);
    for (const Tile& t : tiles) b.Set(t.at.x, t.at.y, t.id);
    return b;
}

TEST(BoardShuffle, ScatterPacksInScanOrderThenDrawsAFreeCellPerTile) {
    // 2 x 2: tile 0 (picture 1) in the bottom right, tile 1 (picture 2) in the bottom left.
    std::vector<Tile> tiles{{{2, 2}, 1}, {{1, 2}, 2}};
    Board b = WithTiles(2, 2, tiles);
    Script draws({1, 0});
    b.Scatter(tiles, draws);
    // Packed: tile 0 to (1,1), tile 1 to (2,1); free (1,2), (2,2). Tile 0 draws 1 of 2: (2,2),
    // freeing (1,1) behind (1,2); tile 1 draws 0 of 2: (1,2).
    EXPECT_EQ(draws.bounds, (std::vector<int>{2, 2}));
    EXPECT_EQ(tiles[0].at, (Cell{2, 2}));
    EXPECT_EQ(tiles[1].at, (Cell{1, 2}));
    EXPECT_EQ(b.Get(2, 2), 1);
    EXPECT_EQ(b.Get(1, 2), 2);
    EXPECT_EQ(b.Get(1, 1), -1);
    EXPECT_EQ(b.Get(2, 1), -1);
    EXPECT_EQ(b.FreeCells(), (std::vector<Cell>{{1, 1}, {2, 1}}));
}

TEST(BoardShuffle, ScatterOnAFullBoardMovesNothingAndDrawsNothing) {
    std::vector<Tile> tiles{{{1, 1}, 3}, {{2, 1}, 3}};
    Board b = WithTiles(2, 1, tiles);
    Script draws({});
    b.Scatter(tiles, draws);
    EXPECT_TRUE(draws.bounds.empty());
    EXPECT_EQ(tiles[0].at, (Cell{1, 1}));
    EXPECT_EQ(tiles[1].at, (Cell{2, 1}));
}

// Whatever the draws, a scatter leaves every tile on its own tile-area cell holding its picture,
// and the grid empty everywhere else, the border ring included.
TEST(BoardShuffle, ScatterKeepsTheBoardWholeOnRandomBoards) {
    std::mt19937 gen(7);
    for (int n = 0; n < 200; ++n) {
        SCOPED_TRACE(n);
        const int columns = 1 + int(gen() % 8), rows = 1 + int(gen() % 8);
        std::vector<Tile> tiles;
        for (int x = 1; x <= columns; ++x)
            for (int y = 1; y <= rows; ++y)
                if (gen() % 3 == 0) tiles.push_back({{x, y}, int(gen() % 5)});
        Board b = WithTiles(columns, rows, tiles);
        const std::vector<Tile> before = tiles;
        Seeded random{unsigned(n)};
        b.Scatter(tiles, random);
        ASSERT_EQ(tiles.size(), before.size());
        std::set<std::pair<int, int>> taken;
        for (size_t i = 0; i < tiles.size(); ++i) {
            const Cell c = tiles[i].at;
            EXPECT_EQ(tiles[i].id, before[i].id);
            EXPECT_TRUE(c.x >= 1 && c.x <= columns && c.y >= 1 && c.y <= rows);
            EXPECT_TRUE(taken.insert({c.x, c.y}).second) << c.x << "," << c.y;
            EXPECT_EQ(b.Get(c.x, c.y), tiles[i].id);
        }
        for (int x = 0; x < b.width(); ++x)
            for (int y = 0; y < b.height(); ++y)
                if (!taken.count({x, y})) {
                    EXPECT_EQ(b.Get(x, y), -1) << x << "," << y;
                }
    }
}

TEST(BoardShuffle, ShuffleInPlaceDealsTheSameCellsAndLeavesTheGrid) {
    std::vector<Tile> tiles{{{1, 1}, 0}, {{2, 1}, 1}, {{1, 2}, 2}};
    const Board b = WithTiles(2, 2, tiles);
    Script draws({2, 0, 0});
    Board::ShuffleInPlace(tiles, draws);
    // Cells (1,1), (2,1), (1,2): tile 0 takes entry 2, tile 1 entry 0 of what is left, tile 2
    // the last.
    EXPECT_EQ(draws.bounds, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(tiles[0].at, (Cell{1, 2}));
    EXPECT_EQ(tiles[1].at, (Cell{1, 1}));
    EXPECT_EQ(tiles[2].at, (Cell{2, 1}));
    EXPECT_EQ(b.Get(1, 1), 0);  // occupancy is what counts; the pictures there are not rewritten
    EXPECT_EQ(b.Get(2, 2), -1);
}

}  // namespace
