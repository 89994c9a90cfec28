// The link rules on hand-made boards, and against an independent search on random ones.
#include <gtest/gtest.h>

#include <optional>
#include <random>

#include "BoardFixture.h"
#include "LinkOracle.h"

namespace {

// A board of 8 rows and 6 columns arranged from text; 'A' and 'B' mark the pair (picture 0),
// digits are other tiles, '.' is empty.
struct RulesCase {
    // Shown by SCOPED_TRACE when a check of this case fails.
    const char* name;
    std::vector<std::string> rows;
    int linkType;  // -1: not linkable
    // The expected turn cells, left empty where there is none to check. With two turns the path
    // runs from the first tile to z2, then z1, then the second tile, so z2 is the turn next to A.
    std::optional<CellXY> z1, z2;
};

// Takes the rows by value because it rewrites both letters to 0 before arranging them. Cells count
// from 1, so the letter at index 0 of the first string is cell (1,1).
std::pair<CellXY, CellXY> Mark(BoardScene& s, std::vector<std::string> rows) {
    CellXY a{}, b{};
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < rows[y].size(); ++x) {
            char& c = rows[y][x];
            if (c == 'A') a = {int(x) + 1, int(y) + 1};
            if (c == 'B') b = {int(x) + 1, int(y) + 1};
            if (c == 'A' || c == 'B') c = '0';
        }
    s.Arrange(rows);
    return {a, b};
}

// The link type the selection controller would record, with its turn points.
int Classify(const judgeRules_Manager& r, CellXY a, CellXY b, Vector3& z1, Vector3& z2) {
    // Tries the cheapest link first, so a pair that also has a longer way round is still classed
    // as straight. Y_Link is asked only within one column and X_Link only within one row.
    if (a.x == b.x ? r.Y_Link(a.x, a.y, b.y) : a.y == b.y && r.X_Link(a.x, b.x, a.y)) return 0;
    if (r.OneCornerLink(a.x, a.y, b.x, b.y, z1)) return 1;
    if (r.TwoCornerLink(a.x, a.y, b.x, b.y, z1, z2)) return 2;
    return -1;
}

TEST(BoardLinkRules, HandMadeBoards) {
    // Cells are written as column, row. The ring around the text is free, so column 0 and row 0
    // can be turn points. The last rows fix the order in which two-turn directions are tried
    // (right, left, down, up) and that the nearest usable cell wins.
    const RulesCase cases[] = {
        {"side by side in a row, boxed in",
         {"111111", "1AB111", "111111", "111111", "111111", "111111", "111111", "111111"},
         0,
         {},
         {}},
        {"side by side in a column",
         {"111111", "1A1111", "1B1111", "111111", "111111", "111111", "111111", "111111"},
         0,
         {},
         {}},
        {"straight through empty cells",
         {"111111", "A...B1", "111111", "111111", "111111", "111111", "111111", "111111"},
         0,
         {},
         {}},
        {"column blocked, boxed in",
         {"111111", "1A1111", "111111", "1B1111", "111111", "111111", "111111", "111111"},
         -1,
         {},
         {}},
        {"column blocked, free neighbouring column",
         {"111111", "1A.111", "11.111", "1B.111", "111111", "111111", "111111", "111111"},
         2,
         CellXY{3, 4},
         CellXY{3, 2}},
        {"column blocked, round the left border",
         {"111111", "A11111", "111111", "B11111", "111111", "111111", "111111", "111111"},
         2,
         CellXY{0, 4},
         CellXY{0, 2}},
        {"top row over the border",
         {"A1B111", "111111", "111111", "111111", "111111", "111111", "111111", "111111"},
         2,
         CellXY{3, 0},
         CellXY{1, 0}},
        {"one turn prefers the corner in the first tile's column",
         {"111111", "1A..11", "1..B11", "111111", "111111", "111111", "111111", "111111"},
         1,
         CellXY{2, 3},
         {}},
        {"one turn through the other corner",
         {"111111", "1A..11", "11.B11", "111111", "111111", "111111", "111111", "111111"},
         1,
         CellXY{4, 2},
         {}},
        {"two turns: right before left",
         {"111111", ".A.111", ".1.111", ".1.111", ".B.111", "111111", "111111", "111111"},
         2,
         CellXY{3, 5},
         CellXY{3, 2}},
        {"two turns: left before down",
         {"111111", "111111", "1.A111", "1....1", "1.11.1", "1...B1", "111111", "111111"},
         2,
         CellXY{2, 6},
         CellXY{2, 3}},
        {"two turns: down before up",
         {"111111", "111111", "11...1", "11A1B1", "11...1", "111111", "111111", "111111"},
         2,
         CellXY{5, 5},
         CellXY{3, 5}},
        {"two turns: the nearest cell of a direction wins",
         {"111111", "1A..11", "11..11", "11..11", "1B..11", "111111", "111111", "111111"},
         2,
         CellXY{3, 5},
         CellXY{3, 2}},
    };
    // One scene serves all the cases, since each Arrange replaces the grid and both tile lists.
    BoardScene s;
    for (const RulesCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto [a, b] = Mark(s, c.rows);
        // The odd starting value makes the last check meaningful. A failed search has to write
        // zero vectors, and turn points it left untouched would still read 9.
        Vector3 z1{9, 9, 9}, z2{9, 9, 9};
        EXPECT_EQ(Classify(*s.rules, a, b, z1, z2), c.linkType);
        // IsLink must give the same yes or no as the three steps in Classify, whatever the link
        // type.
        EXPECT_EQ(s.rules->IsLink(a.x, a.y, b.x, b.y), c.linkType >= 0);
        if (c.z1) {
            EXPECT_EQ(z1, s.board->GetItemPos(c.z1->x, c.z1->y));
        }
        if (c.z2) {
            EXPECT_EQ(z2, s.board->GetItemPos(c.z2->x, c.z2->y));
        }
        if (c.linkType == -1) {
            EXPECT_EQ(z1, Vector3());
            EXPECT_EQ(z2, Vector3());
        }
    }
}

// Turns a turn point back into its cell by comparing it with each cell's position, ring included.
// This works because the rules hand out GetItemPos values. A point that matches no cell gives
// nullopt, which the callers assert against.
std::optional<CellXY> CellAt(const ItemManager& board, Vector3 p) {
    for (int x = 0; x <= board.columNum + 1; ++x)
        for (int y = 0; y <= board.RowNum + 1; ++y)
            if (board.GetItemPos(x, y) == p) return CellXY{x, y};
    return std::nullopt;
}

TEST(BoardLinkRules, AgreeWithAnIndependentSearchOnRandomBoards) {
    BoardScene s;
    ItemManager& b = *s.board;
    // A fixed seed gives the same boards on each run, so a failure can be repeated from the board
    // number in the trace.
    std::mt19937 gen(20261223);
    int linked = 0, notLinked = 0, oneTurn = 0, twoTurns = 0;
    for (int board = 0; board < 300; ++board) {
        // The fill chance steps through 0.25, 0.375, 0.5, 0.625 and 0.75 as board % 5 goes from 0
        // to 4.
        std::bernoulli_distribution full(0.25 + 0.5 * (board % 5) / 4.0);  // sparse to crowded
        // Only the grid is replaced. The tile objects stay as they were built, so tiles and grid
        // no longer agree in this test and it must not use checks that need both.
        b.testMap = Grid(b.columNum + 2, b.RowNum + 2);
        std::vector<CellXY> tiles;
        for (int x = 1; x <= b.columNum; ++x)
            for (int y = 1; y <= b.RowNum; ++y)
                if (full(gen)) {
                    b.testMap.Set(x, y, int(gen() % 10));
                    tiles.push_back({x, y});
                }
        if (tiles.size() < 2) continue;
        std::uniform_int_distribution<size_t> pick(0, tiles.size() - 1);
        for (int pair = 0; pair < 20; ++pair) {
            // The two tiles may show different pictures, because the path between them is what is
            // being judged here.
            CellXY p = tiles[pick(gen)], q = tiles[pick(gen)];
            // The same cell can be drawn twice, and a tile is not linked to itself. A board
            // therefore tries 20 pairs at most.
            if (p.x == q.x && p.y == q.y) continue;
            SCOPED_TRACE(testing::Message() << "board " << board << " (" << p.x << "," << p.y
                                            << ")-(" << q.x << "," << q.y << ")");
            int turns = FewestTurns(b.testMap, p, q);
            // A negative count means that no path was found. A path with three or more turns
            // exists but is not a legal link.
            bool expected = turns >= 0 && turns <= 2;
            ASSERT_EQ(s.rules->IsLink(p.x, p.y, q.x, q.y), expected) << "fewest turns " << turns;
            (expected ? linked : notLinked)++;

            Vector3 z1, z2;
            // Asked for each pair and not just for those whose fewest turns is one, so that
            // whatever corner it reports is checked.
            if (s.rules->OneCornerLink(p.x, p.y, q.x, q.y, z1)) {
                ++oneTurn;
                auto c = CellAt(b, z1);
                ASSERT_TRUE(c.has_value());
                EXPECT_TRUE(IsTurn(b.testMap, p, *c, q));
            }
            if (s.rules->TwoCornerLink(p.x, p.y, q.x, q.y, z1, z2)) {
                ++twoTurns;
                auto c2 = CellAt(b, z2), c1 = CellAt(b, z1);
                ASSERT_TRUE(c1.has_value() && c2.has_value());
                // first tile, z2, z1, second tile
                EXPECT_TRUE(ClearLine(b.testMap, p, *c2));
                // The second turn is judged from z2 and not from the first tile, because the path
                // reaches z1 from there.
                EXPECT_TRUE(IsTurn(b.testMap, *c2, *c1, q));
                EXPECT_EQ(b.testMap.Get(c2->x, c2->y), -1);
            }
        }
    }
    // The boards exercise every outcome, not just the easy one.
    EXPECT_GT(linked, 500);
    // At most 300 x 20 = 6000 pairs are tried. These floors keep the test from passing on boards
    // that nearly all give the same answer.
    EXPECT_GT(notLinked, 500);
    EXPECT_GT(oneTurn, 100);
    EXPECT_GT(twoTurns, 100);
}

TEST(BoardLinkRules, CheckMapDropsTheMatchedPairAndTellsDeadFromAlive) {
    BoardScene s({.itemNum = 48, .rows = 2, .columns = 4});
    ItemManager& b = *s.board;
    judgeRules_Manager& r = *s.rules;

    s.Arrange({"01..", "10.."});  // diagonal pairs that block each other
    // Both direct corners of each pair are taken by the other pair. Going round from (1,1) to
    // (2,2) would turn at (1,0), (3,0) and (3,2), one turn too many.
    EXPECT_TRUE(r.CheckMap(-1, -1, -1, -1));

    s.Arrange({"00..", "11.."});
    // A copy, so the later comparisons and the loop over the matched pair are not affected by
    // changes to the live groups.
    auto before = b.mapCollect;
    EXPECT_FALSE(r.CheckMap(-1, -1, -1, -1));
    EXPECT_EQ(b.mapCollect, before);

    // The removal sequence clears the pair's cells and takes the tiles off the board, then asks
    // with their cells.
    for (GameObject* matched : before[0]) {
        auto [x, y] = s.CellOf(matched);
        b.testMap.Set(x, y, -1);
        std::erase(b.itemObjects, matched);
        b.hiddenItemObjects.push_back(matched);
    }
    // The cleared pair was at (1,1) and (2,1), and mapCollect still lists it until this call drops
    // it. The two 1s side by side in the second row keep the board alive.
    EXPECT_FALSE(r.CheckMap(1, 1, 2, 1));
    // operator[] would also create a missing group, so this holds whether the key was kept empty
    // or removed.
    EXPECT_TRUE(b.mapCollect[0].empty());
    EXPECT_EQ(b.mapCollect[1], before[1]);

    // Neither a cell of -1 nor an empty cell may disturb the groups that are left.
    r.ChangeLinkMap(-1, -1);
    r.ChangeLinkMap(4, 2);  // no tile there
    EXPECT_EQ(b.mapCollect[1], before[1]);

    // mapCollect still lists the two 1s and the grid still holds them, so the answer has to come
    // from the empty itemObjects.
    b.itemObjects.clear();  // nothing left: dead by definition
    EXPECT_TRUE(r.CheckMap(-1, -1, -1, -1));
}

TEST(BoardLinkRules, InstanceFindsTheSceneObjectAndNeverMakesOne) {
    {
        // The inner block ends this scene before the empty engine below is made, so Instance() has
        // nothing left over to find.
        BoardScene s;
        EXPECT_EQ(
            judgeRules_Manager::Instance(),
            s.engine().world().Find("judgeRules_Manager")->GetComponent<judgeRules_Manager>());
        EXPECT_EQ(s.rules->SetPos(0, 0, {}), s.board->GetItemPos(0, 0));
        // Columns run from 0 to 7 with the ring, so 8 is outside. SetPos answers (100, 100, 0)
        // there, unlike GetItemPos with its Vector3::one().
        EXPECT_EQ(s.rules->SetPos(8, 0, {}), Vector3(100, 100, 0));
    }
    TestEngine empty;
    EXPECT_EQ(judgeRules_Manager::Instance(), nullptr);
    // Still no root objects after the call, so asking for the instance did not create one.
    EXPECT_EQ(empty.world().roots().size(), 0u);
}

}  // namespace
