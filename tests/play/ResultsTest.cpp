#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "LevelFixture.h"
#include "data/GameDataSaveManager.h"
#include "play/BestTime.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"

namespace {

// How often the loss was announced: its sound plays once per lost level.
int LossesHeard(LevelFixture& f) {
    int n = 0;
    for (const AudioEvent& e : f.t.audio().events)
        n += e.kind == AudioEvent::Kind::play && e.clip == "没有过关";
    return n;
}

struct StarCase {
    float used;
    int stars;
};
class Stars : public ::testing::TestWithParam<StarCase> {};

TEST_P(Stars, ComeFromTheTimeUsed) {
    LevelFixture f;
    f.Load(3, [](LevelAttribute& r) {
        r.minTime = 30;
        r.maxTime = 60;
    });
    GameTimeManager::useTime = GetParam().used;
    GameManager::PassLevel();
    EXPECT_EQ(GameDataSaveManager::GetIntData("3currentStar", 0), GetParam().stars);
    EXPECT_EQ(LevelManager::currentLevel(), 4);
}
INSTANTIATE_TEST_SUITE_P(LevelPlay, Stars,
                         ::testing::Values(StarCase{29.9f, 3}, StarCase{30, 2}, StarCase{60, 2},
                                           StarCase{60.1f, 1}));

TEST(LevelPlay, BestTimeIsRoundedToTenthsAndOnlyABetterTimeIsANewRecord) {
    LevelFixture f;
    f.Load(5);
    GameTimeManager::useTime = 25.04f;
    GameManager::PassLevel();
    EXPECT_FLOAT_EQ(GameDataSaveManager::GetFloatData("5MaxTime", 1000), 25.0f);
    EXPECT_TRUE(GameTimeManager::isNewRecord);
    f.Load(5);
    GameTimeManager::useTime = 25.06f;
    GameManager::PassLevel();
    EXPECT_FLOAT_EQ(GameDataSaveManager::GetFloatData("5MaxTime", 1000), 25.0f);
    EXPECT_FALSE(GameTimeManager::isNewRecord);
}

// A best time from a save written elsewhere that no win could beat reads as no record; from the
// tenth of a second a record is rounded to, it is a record that a slower win leaves alone.
TEST(LevelPlay, AStoredBestTimeBelowATenthIsNoRecordAndFromATenthItStands) {
    struct Case {
        float stored;
        bool record;
    };
    for (Case c : {Case{-1e30f, false}, Case{-0.5f, false},
                   Case{std::numeric_limits<float>::infinity(), false}, Case{0.f, false},
                   Case{1e-30f, false}, Case{0.09f, false}, Case{0.1f, true}, Case{0.2f, true}}) {
        LevelFixture f;
        f.Load(5);
        GameDataSaveManager::SaveFloatData("5MaxTime", c.stored);
        GameTimeManager::useTime = 25.04f;
        GameManager::PassLevel();
        EXPECT_FLOAT_EQ(GameDataSaveManager::GetFloatData("5MaxTime", 1000),
                        c.record ? c.stored : 25.0f)
            << c.stored;
        EXPECT_EQ(GameTimeManager::isNewRecord, !c.record) << c.stored;
    }
}

TEST(LevelPlay, RoundingReadsTheFloatAsItPrints) {
    EXPECT_FLOAT_EQ(RoundToTenths(25.05f), 25.1f);  // binary 25.049999 would round down
    EXPECT_FLOAT_EQ(RoundToTenths(25.04f), 25.0f);
    EXPECT_FLOAT_EQ(RoundToTenths(0.95f), 1.0f);
    EXPECT_FLOAT_EQ(RoundToTenths(99.99f), 100.0f);
    EXPECT_FLOAT_EQ(RoundToTenths(7.f), 7.f);
}

TEST(LevelPlay, AWinPaysTheLevelsGoldAndTenPerBestCombo) {
    LevelFixture f;
    f.Load(7, [](LevelAttribute& r) { r.basedGoldCoins = 50; });
    GameDataSaveManager::SaveIntData("7MaxCombo", 4);
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 100);
    GameTimeManager::useTime = 40;
    GameManager::PassLevel();
    EXPECT_EQ(GoldManager::currentGoldCoins(), 190);
}

TEST(LevelPlay, TheHintComesOnEveryThirdLossOfOneLevelInARow) {
    LevelFixture f;
    std::vector<bool> hints;
    GameFailedNum::faildLevel = GameFailedNum::faildNumer = 0;
    auto lose = [&](int level) {
        f.Load(level);
        LogCapture log;
        GameManager::SetisSucess(false);
        GameManager::SetisOver(true);
        hints.push_back(log.Count("小提示：回到主页换个主题试试哦！") == 1);
    };
    for (int i = 0; i < 6; ++i) lose(2);
    EXPECT_EQ(hints, (std::vector<bool>{false, false, true, false, false, true}));
    hints.clear();
    lose(2);
    lose(2);
    lose(3);  // another level in between restarts the count
    lose(2);
    lose(2);
    EXPECT_EQ(hints, (std::vector<bool>{false, false, false, false, false}));
}

TEST(LevelPlay, TheClockRunsOutAfterTheFirstPickButNotWhilePaused) {
    LevelFixture f;
    f.Load(2, [](LevelAttribute& r) { r.time = 3; });
    LogCapture log;
    f.Tap(*f.board().itemObjects.front());
    GameManager::SetisPause(true);
    f.t.Run(5);
    EXPECT_FALSE(GameManager::isOver());
    GameManager::SetisPause(false);
    f.t.Run(2.9f);
    EXPECT_FALSE(GameManager::isOver());
    f.t.Run(0.2f);
    EXPECT_TRUE(GameManager::isOver());
    EXPECT_FALSE(GameManager::isSucess());
    EXPECT_EQ(LossesHeard(f), 1);
}

TEST(LevelPlay, ALevelWithoutATimeLimitNeverRunsOut) {
    LevelFixture f;
    f.Load(2, [](LevelAttribute& r) { r.time = -1; });
    f.Tap(*f.board().itemObjects.front());
    f.t.Run(120);
    EXPECT_FALSE(GameManager::isOver());
    EXPECT_GT(GameTimeManager::useTime, 119);
}

// Drives the combo machine as the pair test and the frame step do, with a stepped clock.
class ComboClock {
  public:
    explicit ComboClock(LevelFixture& f) : f_(f), combo_(*ComboManager::Instance()) {
        GameTimeManager::isFirstDown = true;
    }
    void Pair(bool linked, float secondsBefore) {
        combo_.comboState =
            combo_.isFirstSucess ? ComboState::start : combo_.comboState;  // the first tap
        f_.t.Run(secondsBefore);
        combo_.PairFinished(linked);
        f_.t.Step();
    }
    ComboManager& combo() { return combo_; }

  private:
    LevelFixture& f_;
    ComboManager& combo_;
};

TEST(LevelPlay, QuickPairsCountCombosAndALatePairStartsANewChain) {
    LevelFixture f;
    f.Load(9);
    ComboClock clock(f);
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 0);
    clock.Pair(true, 0.5f);  // starts the chain
    EXPECT_EQ(clock.combo().ComboNum(), 0);
    for (int i = 0; i < 3; ++i) clock.Pair(true, 0.9f);
    EXPECT_EQ(clock.combo().ComboNum(), 3);
    EXPECT_EQ(GoldManager::currentGoldCoins(), 30);
    clock.Pair(false, 0.5f);  // a failed pair inside the window keeps the chain
    EXPECT_EQ(clock.combo().ComboNum(), 3);
    clock.Pair(true, 4.0f);  // late: breaks the chain and starts the next one
    f.t.Step();
    EXPECT_EQ(clock.combo().ComboNum(), 0);
    EXPECT_TRUE(clock.combo().isFirstSucess);
    EXPECT_EQ(GameDataSaveManager::GetIntData("9MaxCombo", 0), 3);
}

TEST(LevelPlay, ABetterComboIsStoredStepByStep) {
    LevelFixture f;
    f.Load(9);
    GameDataSaveManager::SaveIntData("9MaxCombo", 3);
    ComboClock clock(f);
    std::vector<int> stored;
    clock.Pair(true, 0.2f);
    for (int i = 0; i < 5; ++i) {
        clock.Pair(true, 0.2f);
        stored.push_back(GameDataSaveManager::GetIntData("9MaxCombo", 0));
    }
    EXPECT_EQ(stored, (std::vector<int>{3, 3, 3, 4, 5}));
    EXPECT_EQ(GoldManager::GetPassLevelComboReward(7), 70);
}

}  // namespace

// The clock runs out in each frame around the end of the last pair's removal in turn: whichever
// end comes first in its frame stands, and the level ends exactly once.
TEST(LevelPlay, ALevelEndsOnceWhenTheClockRunsOutAsTheLastPairGoes) {
    std::string outcomes;  // one letter per case: w won, l lost
    for (int frames = 0; frames < 20; ++frames) {
        LevelFixture f;
        f.Load(1, [](LevelAttribute& r) { r.itemNum = 2; });
        auto [a, b] = f.LinkablePair();
        ASSERT_NE(a, nullptr);
        LogCapture log;
        f.Tap(*a);
        f.t.backend().Tap(f.ScreenOf(*b));
        f.t.Step(1 + frames);
        GameTimeManager::levelTime = float(LevelManager::CurrentRecord()->time);
        f.t.Run(1);
        const int wins = log.Count("过关UI展示"), losses = LossesHeard(f);
        ASSERT_EQ(wins + losses, 1) << "time-out " << frames << " frames after the link";
        const bool won = wins == 1;
        EXPECT_EQ(GameManager::isSucess(), won) << frames;
        EXPECT_EQ(LevelManager::currentLevel(), won ? 2 : 1) << frames;
        EXPECT_EQ(GameDataSaveManager::GetIntData("PassLevel", 0), won ? 1 : 0) << frames;
        outcomes += won ? 'w' : 'l';
    }
    // Losses while the pair is still going, wins once it has gone, nothing else.
    EXPECT_EQ(outcomes.find_last_of('l') + 1, outcomes.find_first_of('w')) << outcomes;
}

// Gold near the 32-bit limit stops at it, for a level's reward, combo steps and a stored balance.
TEST(LevelPlay, GoldSumsStopAtTheIntegerLimit) {
    LevelFixture f;
    f.Load(7, [](LevelAttribute& r) { r.basedGoldCoins = 1000; });
    GameDataSaveManager::SaveIntData("7MaxCombo", 4);
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", INT_MAX - 500);
    GameTimeManager::useTime = 40;
    GameManager::PassLevel();
    EXPECT_EQ(GameDataSaveManager::GetIntData("currentGoldCoinsStr", 0), INT_MAX);
    GoldManager::AddGoldCoins(GoldManager::comboGoldStandard);
    EXPECT_EQ(GoldManager::currentGoldCoins(), INT_MAX);
    EXPECT_EQ(GoldManager::GetPassLevelComboReward(INT_MAX / 2), INT_MAX);
}
