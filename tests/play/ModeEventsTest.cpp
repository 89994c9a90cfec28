#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "platform/Random.h"
#include "play/GameTimeManager.h"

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
