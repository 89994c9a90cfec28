// Dead-end recovery: the scatter, the in-place shuffle, the new pair and the added time.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/PictureCatalogue.h"
#include "play/GameTimeManager.h"

namespace {

using Cells = std::vector<std::pair<int, int>>;

// Keeps the order of itemObjects, so comparing two results shows whether tiles changed places and
// not just which cells are in use.
Cells CellsOf(BoardScene& s) {
    Cells cells;
    for (GameObject* t : s.board->itemObjects) cells.push_back(s.CellOf(t));
    return cells;
}

// Order does not matter here: a shuffle may move pictures but must not add, lose or change one.
std::multiset<int> Pictures(const ItemManager& b) {
    std::multiset<int> ids;
    for (GameObject* t : b.itemObjects) ids.insert(BoardScene::Cell(t).Id());
    return ids;
}

// Each live tile in its own tile-area cell holding its picture, testMap empty elsewhere, and the
// picture lists naming exactly the live tiles.
void ExpectModel(const ItemManager& b) {
    std::set<std::pair<int, int>> cells;
    for (GameObject* t : b.itemObjects) {
        const ItemAttribute& a = BoardScene::Cell(t);
        EXPECT_TRUE(a.RowX() >= 1 && a.RowX() <= b.columNum && a.ColumnY() >= 1 &&
                    a.ColumnY() <= b.RowNum);
        EXPECT_TRUE(cells.insert({a.RowX(), a.ColumnY()}).second);
        // Only occupancy is compared. The in-place shuffle trades tiles between cells and leaves
        // the grid values as they were, so a tile's picture need not equal the value in its cell.
        EXPECT_NE(b.testMap.Get(a.RowX(), a.ColumnY()), -1);
    }
    for (int x = 0; x <= b.columNum + 1; ++x)
        for (int y = 0; y <= b.RowNum + 1; ++y)
            if (!cells.count({x, y})) {
                EXPECT_EQ(b.testMap.Get(x, y), -1) << x << "," << y;
            }
    size_t listed = 0;
    for (const auto& [id, tiles] : b.mapCollect) {
        listed += tiles.size();
        for (GameObject* t : tiles) {
            EXPECT_EQ(BoardScene::Cell(t).Id(), id);
            // Checks membership as well as the total, so a list that still names a removed tile is
            // caught.
            EXPECT_NE(std::find(b.itemObjects.begin(), b.itemObjects.end(), t),
                      b.itemObjects.end());
        }
    }
    EXPECT_EQ(listed, b.itemObjects.size());
}

void ExpectTilesStandOnTheirCells(BoardScene& s) {
    for (GameObject* t : s.board->itemObjects) {
        auto [x, y] = s.CellOf(t);
        EXPECT_EQ(t->position(), s.board->GetItemPos(x, y)) << x << "," << y;
    }
}

// A 2 x 4 board; the diagonal pairs on the left half cannot reach each other.
const std::vector<std::string> kDeadLeftHalf{"01..", "10.."};

TEST(BoardRecovery, ScatterKeepsTilesAndPicturesAndEndsAliveAfterTheMove) {
    // Each count leaves free cells on the 48-cell board for the scatter to use.
    for (int itemNum : {48 - 2, 30, 12, 2}) {
        SCOPED_TRACE(itemNum);
        // Seeding from the count gives each case its own repeatable layout and scatter.
        Random::Seed(uint64_t(itemNum));
        BoardScene s({.itemNum = itemNum});
        ItemManager& b = *s.board;
        auto pictures = Pictures(b);
        Cells before = CellsOf(s);
        LogCapture cap;
        b.RandonRestMap();
        EXPECT_GE(cap.Count(LogLevel::warning, "触发死局开始随机位置"), 1);
        EXPECT_EQ(b.itemObjects.size(), size_t(itemNum));
        EXPECT_EQ(Pictures(b), pictures);
        ExpectModel(b);
        EXPECT_FALSE(s.rules->CheckMap(-1, -1, -1, -1));
        EXPECT_TRUE(GameManager::isRestItem);
        // The flag must hold through 0.7 seconds and be off at 0.85, which brackets the end of the
        // move. Tiles are compared with their cells after that, once they have arrived.
        s.Run(0.7f);
        EXPECT_TRUE(GameManager::isRestItem) << "still moving";
        s.Run(0.15f);
        EXPECT_FALSE(GameManager::isRestItem);
        ExpectTilesStandOnTheirCells(s);
        // Two tiles may happen to land on their old cells, so a change is expected just for the
        // larger counts.
        if (itemNum > 2) {
            EXPECT_NE(CellsOf(s), before);
        }
    }
}

// The relocation pass first packs the four tiles into the right half in scan order; each draw
// then takes a cell of the free list, whose end gets the tile's old cell.
TEST(BoardRecovery, ScatterRunsAgainWhileTheBoardIsDeadAndLogsEachRun) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    s.Arrange(kDeadLeftHalf);
    ItemManager& b = *s.board;
    // Kept as pointers so that the two 0 tiles can be followed through both runs.
    GameObject* zeroA = b.itemObjects[0];  // picture 0 at (1,1)
    GameObject* zeroB = b.itemObjects[3];  // picture 0 at (2,2)
    ASSERT_TRUE(s.rules->CheckMap(-1, -1, -1, -1));
    // itemObjects is 0 1 1 0. Run 1: free list (1,1) (1,2) (2,1) (2,2); draws 0 1 0 0 rebuild the
    // dead diagonal. Run 2: draws 0 1 1 0 put the pictures 0 0 in column 1 and 1 1 in column 2.
    Random::Queue({0, 1, 0, 0});
    // Draw 0 takes (1,1) and draw 1 takes (2,1) from what is left. Draw 1 then picks (2,2) out of
    // (1,2) (2,2), and draw 0 the remaining (1,2). Tiles 0 1 1 0 thus end with both 0s in column
    // 1, one above the other.
    Random::Queue({0, 1, 1, 0});
    LogCapture cap;
    b.RandonRestMap();
    EXPECT_EQ(Random::QueuedCount(), 0u);
    EXPECT_EQ(cap.Count(LogLevel::warning, "触发死局开始随机位置"), 2);
    EXPECT_EQ(s.CellOf(zeroA), (std::pair{1, 1}));
    EXPECT_EQ(s.CellOf(zeroB), (std::pair{1, 2}));
    EXPECT_EQ(CellsOf(s), (Cells{{1, 1}, {2, 1}, {2, 2}, {1, 2}}));
    ExpectModel(b);
    EXPECT_FALSE(s.rules->CheckMap(-1, -1, -1, -1));
    s.Run(0.9f);
    EXPECT_FALSE(GameManager::isRestItem);
    ExpectTilesStandOnTheirCells(s);
}

TEST(BoardRecovery, ScatterAliveAtOnceLogsOnce) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    s.Arrange(kDeadLeftHalf);
    // The same draws as the second run of the previous test, now used first, so the board is alive
    // at once and no rerun may follow.
    Random::Queue({0, 1, 1, 0});
    LogCapture cap;
    s.board->RandonRestMap();
    EXPECT_EQ(cap.Count("触发死局开始随机位置"), 1);
    EXPECT_EQ(Random::QueuedCount(), 0u);
}

TEST(BoardRecovery, InPlaceShuffleKeepsTheOccupiedCellsAndTheGrid) {
    Random::Seed(11);
    BoardScene s({.itemNum = 30});
    ItemManager& b = *s.board;
    Cells before = CellsOf(s);
    // Copied before the shuffle so that the grid can be compared cell by cell.
    Grid grid = b.testMap;
    auto pictures = Pictures(b);
    LogCapture cap;
    b.RandomRestMapOnMoveType();
    Cells after = CellsOf(s);
    // As sets the cells are equal, since no free cell is used; in list order they differ, since
    // tiles changed places.
    EXPECT_EQ(std::set(after.begin(), after.end()), std::set(before.begin(), before.end()));
    EXPECT_NE(after, before);
    for (int x = 0; x <= b.columNum + 1; ++x)
        for (int y = 0; y <= b.RowNum + 1; ++y) EXPECT_EQ(b.testMap.Get(x, y), grid.Get(x, y));
    EXPECT_EQ(Pictures(b), pictures);
    EXPECT_EQ(cap.Count("不应该相同"), 0);
    EXPECT_EQ(cap.Count("触发死局开始随机位置"), 0);
    EXPECT_FALSE(s.rules->CheckMap(-1, -1, -1, -1));
    EXPECT_TRUE(GameManager::isRestItem);
    s.Run(0.85f);
    EXPECT_FALSE(GameManager::isRestItem);
    for (GameObject* t : b.itemObjects) {
        auto [x, y] = s.CellOf(t);
        EXPECT_EQ(t->localPosition(), b.GetItemPos(x, y));
    }
}

// Tiles 0 1 0 1 at (1,1) (2,1) (1,2) (2,2). Draws 0 0 1 0 deal them (1,1) (2,1) (2,2) (1,2): the
// dead diagonal, so a second run follows, whose 0 0 1 0 restores the first cells.
TEST(BoardRecovery, InPlaceShuffleRunsAgainWhileDead) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    s.Arrange({"01..", "01.."});
    // The second run deals from the tiles' current cells in list order, (1,1) (2,1) (2,2) (1,2).
    // Draw 1 therefore now picks (1,2) for the third tile, where before it picked (2,2).
    Random::Queue({0, 0, 1, 0, 0, 0, 1, 0});
    s.board->RandomRestMapOnMoveType();
    EXPECT_EQ(Random::QueuedCount(), 0u);
    // Ending on the first cells is accepted: the shuffle stops as soon as the board is alive and
    // does not demand a new arrangement.
    EXPECT_EQ(CellsOf(s), (Cells{{1, 1}, {2, 1}, {1, 2}, {2, 2}}));
    EXPECT_FALSE(s.rules->CheckMap(-1, -1, -1, -1));
}

// Tiles without a partner can never make a live board: both shuffles give up instead of hanging.
TEST(BoardRecovery, ShufflesStopOnABoardThatCannotLive) {
    for (bool inPlace : {false, true}) {
        SCOPED_TRACE(inPlace ? "in place" : "scatter");
        BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
        s.Arrange({"012.", "...."});
        LogCapture cap;
        if (inPlace) {
            s.board->RandomRestMapOnMoveType();
        } else {
            s.board->RandonRestMap();
        }
        int scatters = cap.Count(LogLevel::warning, "触发死局开始随机位置");
        // The bound is loose so that the limit on attempts can change without breaking the test;
        // giving up must still be reported exactly once.
        EXPECT_GT(scatters, 10);  // it did try, more than a few times
        EXPECT_EQ(cap.Count(LogLevel::error, "仍是死局"), 1);
        EXPECT_EQ(s.board->itemObjects.size(), 3u);
        ExpectModel(*s.board);
        s.Run(0.9f);
        // The flag has to clear even after giving up, or the board would stay locked as if tiles
        // were moving.
        EXPECT_FALSE(GameManager::isRestItem);
    }
}

TEST(BoardRecovery, NewPairTakesTwoHiddenTilesIntoTwoFreeCells) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    s.Arrange({"00..", "11.."});
    // Four tiles are spare on this board; listing three leaves one that must not be used.
    s.KeepHidden(3);
    ItemManager& b = *s.board;
    // Copied because the call takes entries out of the list, while the draws refer to its first
    // state.
    std::vector<GameObject*> hidden = b.hiddenItemObjects;
    // Free list: (3,1) (3,2) (4,1) (4,2). Picture 7; cell 3 = (4,2) with hidden tile 2, then of
    // (3,1) (3,2) (4,1) cell 0 = (3,1) with hidden tile 0.
    Random::Queue({7, 3, 2, 0, 0});
    LogCapture cap;
    b.BornNewIitem();
    EXPECT_EQ(Random::QueuedCount(), 0u);
    EXPECT_EQ(cap.Count(LogLevel::info, "4数量"), 1);
    EXPECT_EQ(cap.Count(LogLevel::info, "2数量"), 1);
    // Four free cells and three hidden tiles are the sizes before the pair uses up two of each.
    EXPECT_EQ(cap.Count(LogLevel::info, "4空格位置数量"), 1);
    EXPECT_EQ(cap.Count(LogLevel::info, "3隐藏的item数量"), 1);
    EXPECT_EQ(cap.Count(LogLevel::info, "1执行次数"), 1);
    EXPECT_EQ(cap.Count(LogLevel::info, "2执行次数"), 1);

    ASSERT_EQ(b.itemObjects.size(), 6u);
    // New tiles join the end of the list in the order drawn, so the existing entries keep their
    // indices.
    EXPECT_EQ(b.itemObjects[4], hidden[2]);
    EXPECT_EQ(b.itemObjects[5], hidden[0]);
    EXPECT_EQ(b.hiddenItemObjects, (std::vector<GameObject*>{hidden[1]}));
    EXPECT_EQ(s.CellOf(hidden[2]), (std::pair{4, 2}));
    EXPECT_EQ(s.CellOf(hidden[0]), (std::pair{3, 1}));
    EXPECT_EQ(b.mapCollect[7], (std::vector<GameObject*>{hidden[2], hidden[0]}));
    for (GameObject* t : {hidden[2], hidden[0]}) {
        auto [x, y] = s.CellOf(t);
        EXPECT_EQ(BoardScene::Cell(t).Id(), 7);
        EXPECT_EQ(b.testMap.Get(x, y), 7);
        EXPECT_TRUE(t->activeSelf());
        EXPECT_EQ(t->position(), b.GetItemPos(x, y));
        GameObject* icon = t->Find("iconSprite");
        EXPECT_EQ(icon->GetComponent<SpriteRenderer>()->sprite()->path,
                  PicturePath(ThemeType::Animal, 7));
        EXPECT_FALSE(icon->Find("select")->activeSelf());
        // The icon starts small and grows to its normal 0.4, so the new pair is still nearly
        // invisible right after the call.
        EXPECT_NEAR(icon->localScale().x, 0.1f, 1e-6);
    }
    ExpectModel(b);
    // Unlike the shuffles, adding a pair does not raise this flag.
    EXPECT_FALSE(GameManager::isRestItem);
    s.Run(0.5f);
    float half = hidden[0]->Find("iconSprite")->localScale().x;
    EXPECT_GT(half, 0.1f);
    EXPECT_LT(half, 0.4f);
    // Together with the first half second this makes 1.05 seconds, by which time the growth must
    // be complete on every axis.
    s.Run(0.55f);
    EXPECT_NEAR(hidden[0]->Find("iconSprite")->localScale().x, 0.4f, 1e-6);
    EXPECT_NEAR(hidden[2]->Find("iconSprite")->localScale().z, 0.4f, 1e-6);
}

TEST(BoardRecovery, NewPairWithoutHiddenTilesOnlyLogs) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    // KeepHidden is left out on purpose: Arrange switches spare tiles off without listing them, so
    // there is nothing to bring back.
    s.Arrange({"00..", "11.."});
    Cells before = CellsOf(s);
    LogCapture cap;
    s.board->BornNewIitem();
    EXPECT_EQ(cap.records().size(), 3u);
    EXPECT_EQ(cap.Count("隐藏的item数量"), 0);
    EXPECT_EQ(CellsOf(s), before);
    ExpectModel(*s.board);
}

TEST(BoardRecovery, AddTimerGivesTimeBackDownToZero) {
    struct Case {
        float used;
        double add;
        float expected;
    };
    // The result is used minus add, but not below zero: 12 - 5 leaves 7, while 3 - 5 stops at 0.
    // Adding 0 changes nothing.
    const Case cases[] = {{3, 5, 0}, {12, 5, 7}, {10, 2, 8},
                          {4, 0, 4}, {5, 5, 0},  {0.5f, 0.25, 0.25f}};
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    for (const Case& c : cases) {
        GameTimeManager::levelTime = c.used;
        s.board->AddTimer(c.add, 100);
        EXPECT_FLOAT_EQ(GameTimeManager::levelTime, c.expected) << c.used << " - " << c.add;
    }
    // levelTime is static and BoardScene does not reset it, so it is cleared for the tests that
    // follow.
    GameTimeManager::levelTime = 0;
}

}  // namespace
