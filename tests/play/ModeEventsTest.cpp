#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "board/BoardInvariants.h"
#include "engine/Random.h"
#include "play/GameTimeManager.h"
#include "play/modes/PlayModes.h"

namespace {

TEST(ModeEvents, ReshuffleChanceRisesThroughTheWindowUntilAnEvent) {
    LevelFixture f;
    f.Load(10, [](LevelAttribute& r) {
        r.itemNum = 40;
        r.randomTimes = 3;
    });
    ASSERT_EQ(PlayModeQuota(*LevelManager::CurrentRecord()), 7);  // 20 / 3 = 6.67
    EXPECT_EQ(f.judge().randomA, 3);
    std::vector<int> chance;
    for (int i = 0; i < 3; ++i) {
        Random::Queue({99});  // no event: the chance steps up by 80 / 6
        f.RemoveAPair();
        chance.push_back(f.judge().sucessRandom);
    }
    EXPECT_EQ(chance, (std::vector<int>{33, 46, 59}));
    LogCapture log;
    Random::Queue({0});
    f.RemoveAPair();
    EXPECT_GE(log.Count("触发死局开始随机位置"), 1);
    EXPECT_EQ(f.judge().sucessRandom, -100);
    EXPECT_EQ(f.judge().randomA, 2);
    EXPECT_EQ(f.judge().temp, 1);
    EXPECT_EQ(f.board().itemObjects.size(), 32u);
}

TEST(ModeEvents, AlternatingModeAddsTilesOnOddCountsAndReshufflesOnEven) {
    LevelFixture f;
    f.Load(28, [](LevelAttribute& r) {
        r.itemNum = 28;
        r.randomTimes = 3;
    });
    ASSERT_EQ(PlayModeQuota(*LevelManager::CurrentRecord()), 5);  // (1 + 14 - 1) / 3 = 4.67
    std::vector<int> left;
    std::vector<size_t> tiles;
    for (int pair = 1; pair <= 11; ++pair) {
        Random::Queue({0});  // every draw of the window chance says "now"
        f.RemoveAPair();
        left.push_back(f.judge().randomC);
        tiles.push_back(f.board().itemObjects.size());
    }
    // Events at the first pair of each window of five: new tiles (3 is odd), reshuffle, new tiles.
    EXPECT_EQ(left, (std::vector<int>{2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0}));
    EXPECT_EQ(tiles[0], 28u);   // the removed pair came back as a new one
    EXPECT_EQ(tiles[5], 18u);   // the reshuffle keeps the count
    EXPECT_EQ(tiles[10], 10u);  // new tiles again
}

TEST(ModeEvents, TheLastReshuffleOfModeOneIsACoinFlip) {
    LevelFixture f;
    f.Load(1);  // six tiles, one event
    ASSERT_EQ(f.judge().randomA, 1);
    LogCapture log;
    Random::Queue({30});  // 30 of 1..99 is at most 50: reshuffle
    f.RemoveAPair();
    EXPECT_EQ(log.Count("剩余图案数量"), 1);
    EXPECT_GE(log.Count("触发死局开始随机位置"), 1);
    EXPECT_EQ(f.judge().randomA, 0);
    EXPECT_EQ(f.judge().sucessNum, 0);
}

TEST(ModeEvents, NoBudgetMeansNoEventsAndAOnePairWindowStepsByEighty) {
    {
        LevelFixture f;
        f.Load(10, [](LevelAttribute& r) { r.randomTimes = 0; });
        LogCapture log;
        for (int i = 0; i < 3; ++i) f.RemoveAPair();
        EXPECT_EQ(f.judge().temp, 0);
        EXPECT_EQ(f.board().itemObjects.size(), 34u);
    }
    {
        LevelFixture f;
        f.Load(2, [](LevelAttribute& r) {
            r.itemNum = 8;
            r.randomTimes = 4;  // quota 4 / 4 = 1
        });
        Random::Queue({99});
        f.RemoveAPair();
        EXPECT_EQ(f.judge().sucessRandom, 20);  // 100, then the window of one pair closed at once
        EXPECT_EQ(f.judge().sucessNum, 0);
    }
}

TEST(ModeEvents, AddedTimeTurnsTheClockBack) {
    LevelFixture f;
    f.Load(37, [](LevelAttribute& r) { r.addTime = 2; });
    auto [a, b] = f.LinkablePair();
    ASSERT_NE(a, nullptr);
    f.Tap(*a);
    GameTimeManager::levelTime = 10;
    float usedBefore = GameTimeManager::useTime;
    f.Tap(*b);
    f.t.Run(0.3f);
    float elapsed = GameTimeManager::useTime - usedBefore;
    EXPECT_NEAR(GameTimeManager::levelTime, 10 + elapsed - 2, 1e-3);
}

TEST(ModeEvents, TheLastPairWinsTheLevel) {
    LevelFixture f;
    f.Load(1);
    LogCapture log;
    for (int i = 0; i < 3 && !GameManager::isOver(); ++i) f.RemoveAPair();
    EXPECT_TRUE(GameManager::isOver());
    EXPECT_TRUE(GameManager::isSucess());
    EXPECT_EQ(log.Count("过关UI展示"), 1);
    EXPECT_EQ(LevelManager::currentLevel(), 2);
    EXPECT_EQ(LevelManager::PassLevel(), 1);
}

}  // namespace

namespace {

bool Live(ItemManager& board, GameObject* t) {
    return std::find(board.itemObjects.begin(), board.itemObjects.end(), t) !=
           board.itemObjects.end();
}

TEST(ModeEvents, ANewPairMadeFromTilesStillBeingRemovedStaysOnTheBoardAndPickable) {
    LevelFixture f;
    f.Load(15);  // new tiles, two events
    auto [a1, a2] = f.LinkablePair();
    ASSERT_NE(a1, nullptr);
    f.Tap(*a1);
    f.Tap(*a2);
    auto [b1, b2] = f.LinkablePair();
    ASSERT_NE(b1, nullptr);
    // The first pair's event draws: chance 0 (now), picture 3, then for each new tile a free
    // cell and the hidden tile: index 2 and again 2 of [a1, a2, b1, b2] are b1 and b2.
    Random::Queue({0, 3, 0, 2, 0, 2});
    f.Tap(*b1);
    f.Tap(*b2);
    f.t.Run(0.5f);
    for (GameObject* t : {b1, b2}) {
        EXPECT_TRUE(Live(f.board(), t));
        EXPECT_TRUE(t->activeSelf());
        EXPECT_TRUE(t->GetComponent<HitBox>()->enabled());
        EXPECT_EQ(t->GetComponent<ItemAttribute>()->Id(), 3);
    }
    EXPECT_EQ(BoardInvariants{}.Check(f.board(), 0), std::nullopt);
}

TEST(ModeEvents, ATileShakenWhileItSlidesComesToRestOnItsCell) {
    LevelFixture f;
    f.Load(49);  // a full board whose tiles slide right after every pair
    ItemManager& board = f.board();
    GameObject *p1 = nullptr, *p2 = nullptr, *x = nullptr, *y = nullptr;
    for (auto& [id, tiles] : board.mapCollect)
        for (GameObject* p : tiles)
            for (GameObject* q : tiles) {
                if (x || p == q) continue;
                auto* a = p->GetComponent<ItemAttribute>();
                auto* b = q->GetComponent<ItemAttribute>();
                GameObject* left = board.GetObject(a->RowX() - 1, a->ColumnY());
                if (left && left != q &&
                    judgeRules_Manager::Instance()->IsLink(a->RowX(), a->ColumnY(), b->RowX(),
                                                           b->ColumnY()))
                    p1 = p, p2 = q, x = left;
            }
    ASSERT_NE(x, nullptr);
    int xid = x->GetComponent<ItemAttribute>()->Id();
    for (GameObject* t : board.itemObjects)
        if (t != p1 && t != p2 && t != x && t->GetComponent<ItemAttribute>()->Id() != xid) y = t;
    f.Tap(*p1);
    f.Tap(*p2);
    f.Tap(*x);  // a wrong pair right after the right one: it shakes while the row slides
    f.Tap(*y);
    f.t.Run(1.5f);
    auto* cell = x->GetComponent<ItemAttribute>();
    EXPECT_NEAR(x->position().x, board.GetItemPos(cell->RowX(), cell->ColumnY()).x, 1e-4);
    EXPECT_NEAR(x->position().y, board.GetItemPos(cell->RowX(), cell->ColumnY()).y, 1e-4);
}

}  // namespace
