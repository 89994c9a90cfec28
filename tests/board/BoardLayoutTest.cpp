// Laying out a level: pairs, shuffle, tiles and markers, thinning to the level's tile count.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "BoardFixture.h"
#include "board/PictureCatalogue.h"
#include "engine/Resources.h"

namespace {

// Counts from itemObjects and not from mapCollect, so it can serve as a check on the grouping.
std::map<int, int> PictureCounts(const ItemManager& board) {
    std::map<int, int> counts;
    for (GameObject* t : board.itemObjects) ++counts[BoardScene::Cell(t).Id()];
    return counts;
}

// The model invariants every later operation relies on.
void ExpectConsistent(const ItemManager& board) {
    // Collects the occupied cells. insert() reports a cell that is already present, which is how
    // two tiles in one cell are caught, and the cells left over must be empty in the grid.
    std::set<std::pair<int, int>> cells;
    size_t listed = 0;
    for (const auto& [id, tiles] : board.mapCollect) {
        listed += tiles.size();
        for (GameObject* t : tiles) EXPECT_EQ(BoardScene::Cell(t).Id(), id);
    }
    // The total shows a tile missing from the groups or listed too often, and the loop above shows
    // one filed under the wrong picture. Neither check is enough alone.
    EXPECT_EQ(listed, board.itemObjects.size());
    for (GameObject* t : board.itemObjects) {
        const ItemAttribute& a = BoardScene::Cell(t);
        EXPECT_TRUE(cells.insert({a.RowX(), a.ColumnY()}).second) << "two tiles in one cell";
        EXPECT_TRUE(t->activeSelf());
        EXPECT_EQ(board.testMap.Get(a.RowX(), a.ColumnY()), a.Id());
    }
    // Runs from 0 to one past the last column and row, so the border ring is covered too. An empty
    // cell reads -1.
    for (int x = 0; x <= board.columNum + 1; ++x)
        for (int y = 0; y <= board.RowNum + 1; ++y)
            if (!cells.count({x, y})) {
                EXPECT_EQ(board.testMap.Get(x, y), -1) << x << "," << y;
            }
    // Tiles leave the board in pairs, so an odd count would leave one that can never be matched.
    for (const auto& [id, count] : PictureCounts(board))
        EXPECT_EQ(count % 2, 0) << "picture " << id;
}

TEST(BoardLayout, FullBoardHasEveryPairTilesMarkersAndWorkingLists) {
    // The capture must exist before the scene, because the layout logs while BoardScene is being
    // constructed.
    LogCapture cap;
    // The seed makes the shuffle repeatable. The picture counts below don't depend on it, since a
    // shuffle only moves tiles.
    Random::Seed(7);
    BoardScene s;
    ItemManager& b = *s.board;
    ASSERT_EQ(b.itemObjects.size(), 48u);
    ExpectConsistent(b);
    // 48 tiles are 24 pairs dealt round ten pictures. Each picture gets two pairs and the first
    // four get a third, so 4 x 6 + 6 x 4 = 48.
    std::map<int, int> expected{{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 4},
                                {5, 4}, {6, 4}, {7, 4}, {8, 4}, {9, 4}};
    EXPECT_EQ(PictureCounts(b), expected);
    EXPECT_EQ(cap.Count(LogLevel::info, "mapCollect:10"), 1);

    for (GameObject* t : b.itemObjects) {
        const ItemAttribute& a = BoardScene::Cell(t);
        EXPECT_EQ(t->localScale(), Vector3::one());
        EXPECT_EQ(t->position(), b.GetItemPos(a.RowX(), a.ColumnY()));
        EXPECT_EQ(t->parent(), b.prefabParent);
        GameObject* icon = t->Find("iconSprite");
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->localScale(), Vector3(0.4f, 0.4f, 0.4f));
        EXPECT_FALSE(icon->Find("select")->activeSelf());
        const Sprite* picture = icon->GetComponent<SpriteRenderer>()->sprite();
        ASSERT_NE(picture, nullptr);
        // Ties the picture on screen to the id in the model. If they differed, a player would see
        // two equal tiles that don't match.
        EXPECT_EQ(picture->path, PicturePath(ThemeType::Animal, a.Id()));
    }

    // One marker for each cell of the padded grid: 6 + 2 columns by 8 + 2 rows. They start hidden
    // and with their hit boxes off.
    ASSERT_EQ(b.tempItemListPos.size(), size_t(8 * 10));
    for (const auto& [record, marker] : b.tempItemListPos) {
        EXPECT_FALSE(marker->activeSelf());
        EXPECT_FALSE(marker->GetComponent<HitBox>()->enabled());
    }

    // The left lists hold the columns of each of the 8 rows, and the top lists hold the rows of
    // each of the 6 columns. On a full board no number is missing.
    ASSERT_EQ(b.tempLeftTestMap.size(), 8u);
    ASSERT_EQ(b.tempTopTestMap.size(), 6u);
    for (const auto& [row, xs] : b.tempLeftTestMap)
        EXPECT_EQ(xs, (std::vector<int>{1, 2, 3, 4, 5, 6})) << row;
    for (const auto& [col, ys] : b.tempTopTestMap)
        EXPECT_EQ(ys, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << col;

    EXPECT_EQ(
        s.engine().world().Find("ThemeSprite")->GetComponent<SpriteRenderer>()->sprite()->path,
        "Animal/Animal");
    EXPECT_EQ(b.prefabParent->GetComponent<SpriteRenderer>()->sprite()->path, "Animal/theme");
    EXPECT_FLOAT_EQ(b.camera1->orthographicSize, 11.05f);
    // GetItemPos answers Vector3::one() for a cell outside the padded grid, so this shows that
    // (1,1) has a real position.
    EXPECT_NE(b.GetItemPos(1, 1), Vector3::one());
    // The tiles and the ring, which the camera frames.
    const float tile = scenes::tileSize;
    EXPECT_NEAR(b.Extent().x, tile * (6 + 2 * ItemManager::ringShare), 1e-4);
    EXPECT_NEAR(b.Extent().y, tile * (8 + 2 * ItemManager::ringShare), 1e-4);
}

TEST(BoardLayout, CellPositionsCoverThePaddedGridCentredOnTheOrigin) {
    BoardScene s;
    ItemManager& b = *s.board;
    const float tile = scenes::tileSize;
    Vector3 first = b.GetItemPos(1, 1);
    // With six columns the first centre lies 2.5 tiles left of the middle, and with eight rows it
    // lies 3.5 tiles above it. y falls as the row number grows.
    EXPECT_NEAR(first.x, -2.5f * tile, 1e-4);
    EXPECT_NEAR(first.y, 3.5f * tile, 1e-4);
    // The ring is narrower than a tile: its cells' centres are half a ring out from the tiles.
    const float out = tile / 2 + tile * ItemManager::ringShare / 2;
    struct Case {
        int x, y;
        Vector3 expected;
    };
    // Offsets are counted from cell (1,1). For (7,9), column 6 is 5 tiles to the right and row 8
    // is 7 tiles down, and the border cell lies a further out beyond both.
    const Case cases[] = {
        {0, 0, first + Vector3(-out, out, 0)},                        // top-left border cell
        {7, 9, first + Vector3(5 * tile + out, -7 * tile - out, 0)},  // bottom-right border cell
        {0, 3, first + Vector3(-out, -2 * tile, 0)},                  // left border, third row
        {4, 9, first + Vector3(3 * tile, -7 * tile - out, 0)},  // bottom border, fourth column
        {6, 8, first + Vector3(5 * tile, -7 * tile, 0)},        // last tile
        {-1, 0, Vector3::one()},                                // outside the padded grid
        {8, 3, Vector3::one()},
        {2, 10, Vector3::one()},
    };
    for (const Case& c : cases) {
        Vector3 p = b.GetItemPos(c.x, c.y);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.expected.y, 1e-4) << c.x << "," << c.y;
    }
    // The board, its border ring and the HUD above it fit the portrait screen (22.1 units high).
    EXPECT_LT(b.GetItemPos(0, 0).y + tile / 2, 11.05f - 2.f);
    EXPECT_GT(b.GetItemPos(0, 9).y - tile / 2, -11.05f);
    // Half the screen width follows from half the height and the 1242 by 2208 aspect: 11.05 x
    // 0.5625 is about 6.2 units.
    EXPECT_LT(b.GetItemPos(7, 0).x + tile / 2, 11.05f * 1242.f / 2208.f);

    GameObject* tile11 = b.GetObject(1, 1);
    ASSERT_NE(tile11, nullptr);
    EXPECT_EQ(BoardScene::Cell(tile11).RowX(), 1);
    // Border cells have positions but no tiles, so the lookup gives null there.
    EXPECT_EQ(b.GetObject(0, 0), nullptr);
    EXPECT_EQ(b.GetObject(7, 1), nullptr);
}

// Every cell of the shuffle swaps with itself: the board keeps the pair fill.
std::vector<int> IdentityShuffle(int rows, int columns) {
    // Two values per cell, row before column and counted from 0, as the shuffle draws them. An 8 x
    // 6 board takes 96 values.
    std::vector<int> draws;
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < columns; ++x) draws.insert(draws.end(), {y, x});
    return draws;
}

// A 2 x 4 board: the pair fill gives rows 0 0 1 1 / 2 2 3 3, and each cell swaps with the cell
// whose row is drawn first and column second.
TEST(BoardLayout, ShuffleSwapsEachCellWithTheRowThenColumnDrawn) {
    // Cell (0,0) swaps with column 2 of row 1; every other cell with itself.
    std::vector<int> draws{1, 2, 0, 1, 0, 2, 0, 3, 1, 0, 1, 1, 1, 2, 1, 3};
    // The first two draws, 1 and 2, swap the 0 in the top left corner with the 3 in the second
    // row's third column. That turns 0 0 1 1 / 2 2 3 3 into 3 0 1 1 / 2 2 0 3, and the other seven
    // pairs of draws change nothing.
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4, .draws = draws});
    ItemManager& b = *s.board;
    // An empty queue shows that the layout took all sixteen values, two for each of the eight
    // cells.
    EXPECT_EQ(Random::QueuedCount(), 0u);
    const int expected[2][4] = {{3, 0, 1, 1}, {2, 2, 0, 3}};
    for (int y = 1; y <= 2; ++y)
        for (int x = 1; x <= 4; ++x)
            EXPECT_EQ(b.testMap.Get(x, y), expected[y - 1][x - 1]) << x << "," << y;
    ExpectConsistent(b);
}

// With the pair fill kept, picture 0 lies at (1,1) (2,1) (3,4) (4,4) (5,7) (6,7).
TEST(BoardLayout, ThinningRemovesTheDrawnTileAndTheFirstOfItsPicture) {
    std::vector<int> draws = IdentityShuffle(8, 6);
    // The list runs row by row, so (4,4) is at index 3 x 6 + 3 = 21. This draw follows the 96 of
    // the shuffle, and one is enough because going from 48 to 46 removes a single pair.
    draws.push_back(21);  // itemObjects[21] is (4,4)
    BoardScene s({.itemNum = 46, .draws = draws});
    ItemManager& b = *s.board;
    EXPECT_EQ(Random::QueuedCount(), 0u);
    ASSERT_EQ(b.itemObjects.size(), 46u);
    std::vector<std::pair<int, int>> zeros;
    for (GameObject* t : b.mapCollect[0]) zeros.push_back(s.CellOf(t));
    // The partner removed is (1,1), the first picture 0 in list order, and not (3,4), the
    // neighbour of the drawn tile.
    EXPECT_EQ(zeros, (std::vector<std::pair<int, int>>{{2, 1}, {3, 4}, {5, 7}, {6, 7}}));
    EXPECT_EQ(b.testMap.Get(1, 1), -1);
    EXPECT_EQ(b.testMap.Get(4, 4), -1);
    // Thinned tiles are not put in the list that removals during play fill.
    EXPECT_TRUE(b.hiddenItemObjects.empty());
    ExpectConsistent(b);
}

TEST(BoardLayout, ThinningReachesAnEvenCountInsideTheBoard) {
    struct Case {
        int itemNum;
        size_t tiles;
        bool error;
    };
    // An odd number is rounded down to whole pairs, a negative one becomes 0, and one above the 48
    // cells stops at 48. These cases log an error, while 0 is accepted quietly.
    const Case cases[] = {
        {48, 48, false}, {20, 20, false}, {0, 0, false},  {2, 2, false},
        {47, 46, true},  {-4, 0, true},   {60, 48, true}, {1, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.itemNum);
        LogCapture cap;
        BoardScene s({.itemNum = c.itemNum});
        ItemManager& b = *s.board;
        EXPECT_EQ(b.itemObjects.size(), c.tiles);
        EXPECT_EQ(cap.Count(LogLevel::error, "itemNum") > 0, c.error);
        ExpectConsistent(b);
        EXPECT_TRUE(b.hiddenItemObjects.empty());
        size_t hidden = 0;
        for (GameObject* t : s.AllTiles()) hidden += !t->activeSelf();
        // Thinning hides tiles without destroying them, so the 48 built objects are still there.
        // An itemNum of 20 leaves 28 of them inactive.
        EXPECT_EQ(hidden, 48 - c.tiles);
    }
}

TEST(BoardLayout, MissingTileTemplateLeavesAnEmptyBoardAndSaysSo) {
    // Declared outside the inner block, so the messages can still be read after the scene is gone
    // and the real asset root is back.
    LogCapture cap;
    {
        BoardScene s({.tileTemplate = TileTemplate::missing});
        EXPECT_TRUE(s.board->itemObjects.empty());
        EXPECT_TRUE(s.board->tempItemListPos.empty());
        for (int x = 0; x <= 7; ++x)
            for (int y = 0; y <= 9; ++y) EXPECT_EQ(s.board->testMap.Get(x, y), -1);
        // True means that no move is left, which also holds for a board without tiles. The four -1
        // values say that no pair was just matched.
        EXPECT_TRUE(s.rules->CheckMap(-1, -1, -1, -1));
    }
    EXPECT_GE(cap.Count(LogLevel::error, "Prefabs/whiteBgSprite"), 1);
}

TEST(BoardLayout, UpdateMapCollectRegroupsTheLiveTilesInListOrder) {
    BoardScene s({.itemNum = 8, .rows = 2, .columns = 4});
    // In reading order the list holds 0 1 1 2 2 0, so picture 0 is at indices 0 and 5, picture 1
    // at 1 and 2, and picture 2 at 3 and 4.
    s.Arrange({"0112", "2.0."});
    ItemManager& b = *s.board;
    b.mapCollect.clear();
    // operator[] creates an empty group for picture 5. The size of 3 below shows that the update
    // dropped it.
    b.mapCollect[5];  // a stale key goes too
    b.UpdateMapCollect();
    ASSERT_EQ(b.mapCollect.size(), 3u);
    EXPECT_EQ(b.mapCollect[0], (std::vector<GameObject*>{b.itemObjects[0], b.itemObjects[5]}));
    EXPECT_EQ(b.mapCollect[1], (std::vector<GameObject*>{b.itemObjects[1], b.itemObjects[2]}));
    EXPECT_EQ(b.mapCollect[2], (std::vector<GameObject*>{b.itemObjects[3], b.itemObjects[4]}));
}

}  // namespace
