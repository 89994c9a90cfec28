/*
 * Plays one twelve-tile level under several play modes and checks that the first event has its
 * expected effect and that the level can still be won. The parameterised test loads the level,
 * removes one pair to set off the event, then keeps removing pairs until the game is over,
 * checking the board before each further removal. A second test covers the lookup from mode number
 * to mode.
 */
#include <gtest/gtest.h>

#include "LevelFixture.h"
#include "board/BoardInvariants.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "play/modes/PlayModes.h"

namespace {

struct ModeCase {
    const char* name;
    int playMode;
    // A removed pair leaves 10 of the 12; a mode whose event puts two tiles back shows 12 again.
    std::size_t tilesAfterFirstPair;  // of 12, with the first event's chance drawn as "now"
    bool reshufflesFirst;
    bool fractionalClock;
};

// The same twelve-tile level in every mode, numbers without a mode playing as the null mode.
const ModeCase kModes[] = {
    {"Null", 0, 10, false, false},     {"Reshuffle", 1, 10, true, false},
    {"NewPairs", 2, 12, false, false}, {"Alternating", 3, 12, false, false},
    {"TimeBack", 4, 10, false, true},  {"Slide", 5, 10, false, false},
    {"Unknown", 9, 10, false, false},
};

class PlayModesTable : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PlayModesTable, FirstEventAndAWinWithTheBoardSoundAfterEveryPair) {
    const ModeCase& c = GetParam();
    LevelFixture f;
    f.Load(10, [&](LevelAttribute& r) {
        r.itemNum = 12;
        r.time = 600;
        r.playMode = c.playMode;
        r.randomTimes = 3;  // odd, so the alternating mode's first event adds tiles
        r.addTime = 2;
        r.removeIndex = 1;
    });
    UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    Slider* clock = ui->levelTimeSlider;
    ASSERT_NE(clock, nullptr);
    EXPECT_EQ(clock->wholeNumbers, !c.fractionalClock);

    LogCapture log;
    Random::Queue({0});
    f.RemoveAPair();
    EXPECT_EQ(f.board().itemObjects.size(), c.tilesAfterFirstPair);
    EXPECT_EQ(log.Count("触发死局开始随机位置") >= 1, c.reshufflesFirst);

    BoardInvariants invariants;
    // Twelve tiles need six pairs, but modes that add tiles need more. The bound of 40 ends a
    // level that never finishes, and the win check below then fails instead of the test hanging.
    for (int pair = 0; pair < 40 && !GameManager::isOver(); ++pair) {
        ASSERT_EQ(invariants.Check(f.board(), Time::time()), std::nullopt) << "pair " << pair;
        f.RemoveAPair();
    }
    EXPECT_TRUE(GameManager::isSucess());
    EXPECT_TRUE(f.board().itemObjects.empty());
}

INSTANTIATE_TEST_SUITE_P(Play, PlayModesTable, ::testing::ValuesIn(kModes),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PlayModes, EveryNumberFindsAModeAndOnlyTheTableCountsAsPlayable) {
    EXPECT_EQ(PlayModes::Count(), 5);
    EXPECT_EQ(&PlayModes::Find(0), &PlayModes::Find(-3));
    // Modes are compared by address: numbers below and just above the table must give the very
    // object that 0 gives.
    EXPECT_EQ(&PlayModes::Find(0), &PlayModes::Find(PlayModes::Count() + 1));
    for (int n = 1; n <= PlayModes::Count(); ++n)
        EXPECT_NE(&PlayModes::Find(n), &PlayModes::Find(0));
    LevelAttribute r;
    r.itemNum = 40;
    r.randomTimes = 3;
    r.playMode = 0;
    EXPECT_EQ(PlayModeQuota(r), 0);  // the null mode has no windows
}

}  // namespace
