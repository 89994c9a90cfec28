// The game's own level and mode tables, checked against the design rules of the levels.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "data/DataFixture.h"
#include "data/LevelTables.h"
#include "data/ThemeType.h"
#include "play/modes/PlayModes.h"

namespace {

using DataShipped = DataFixture;

bool HasChinese(const std::string& s) {
    // Every CJK ideograph is a three-byte UTF-8 sequence starting 0xE4..0xE9.
    for (unsigned char c : s)
        if (c >= 0xE4 && c <= 0xE9) return true;
    return false;
}

TEST_F(DataShipped, TablesLoadAndFollowTheLevelDesign) {
    Resources::SetRoot(TT_SOURCE_DIR "/assets");
    ASSERT_TRUE(LevelTables::Load(PlayModes::Checks()));
    const auto& levels = LevelManager::levelDic;
    const int n = static_cast<int>(levels.size());
    EXPECT_EQ(LevelManager::maxLevel, n);

    // Five modes in order, each a contiguous run of ten or more levels, together covering all.
    ASSERT_EQ(LevelManager::playModeAttributeDic.size(), 5u);
    int next = 1;
    for (int mode = 1; mode <= 5; ++mode) {
        const PlayModeAttribute& m = LevelManager::playModeAttributeDic.at(mode);
        EXPECT_TRUE(HasChinese(m.playModeName)) << mode;
        EXPECT_EQ(m.startLevel, next) << mode;
        EXPECT_GE(m.endLevel - m.startLevel + 1, 10) << mode;
        next = m.endLevel + 1;
    }
    EXPECT_EQ(next, n + 1);

    // Themes: level 1 gives Animal, the other nine come at spaced levels with their Chinese names.
    const std::map<std::string, std::string> chinese{
        {"Animal", "动物"},      {"National_Flag", "国旗"}, {"Fruit", "水果"},
        {"Sweetmeats", "甜品"},  {"Cosmetics", "化妆品"},   {"Movement", "运动"},
        {"Outer_Space", "太空"}, {"Toy", "玩具"},           {"Motorbike", "摩托车"},
        {"Billiards", "台球"}};
    EXPECT_EQ(levels.at(1).autoUnlockTheme, 1);
    EXPECT_EQ(levels.at(1).unlockThemeName, "Animal");
    std::map<std::string, int> unlockedAt;
    for (const auto& [number, r] : levels) {
        if (r.autoUnlockTheme == 0) {
            EXPECT_EQ(r.unlockThemeName, "") << number;
            continue;
        }
        EXPECT_EQ(r.autoUnlockTheme, 1) << number;
        EXPECT_TRUE(unlockedAt.emplace(r.unlockThemeName, number).second)
            << r.unlockThemeName << " twice";
        EXPECT_EQ(r.themeName, chinese.at(r.unlockThemeName)) << number;
    }
    EXPECT_EQ(unlockedAt.size(), 10u);
    std::set<int> unlockLevels;
    for (const auto& [theme, at] : unlockedAt) unlockLevels.insert(at);
    for (auto a = unlockLevels.begin(), b = std::next(a); b != unlockLevels.end(); ++a, ++b)
        EXPECT_GE(*b - *a, 4) << "themes at levels " << *a << " and " << *b;

    std::set<int> slides;
    for (int number = 1; number <= n; ++number) {
        const LevelAttribute& r = levels.at(number);
        SCOPED_TRACE("level " + std::to_string(number));
        const int pairs = r.itemNum / 2;
        EXPECT_EQ(r.itemNum % 2, 0);
        EXPECT_GE(r.itemNum, 2);
        EXPECT_LE(r.itemNum, 48);
        if (number > 1) {
            const LevelAttribute& before = levels.at(number - 1);
            if (before.playMode == r.playMode) {
                EXPECT_GE(r.itemNum, before.itemNum) << "tiles shrink within a mode";
            }
            EXPECT_GE(r.basedGoldCoins, before.basedGoldCoins);
        }
        EXPECT_GT(r.basedGoldCoins, 0);

        EXPECT_GT(r.minTime, 0);
        EXPECT_LT(r.minTime, r.maxTime);
        EXPECT_LE(r.maxTime, r.time);
        EXPECT_LE(r.time, 32767);
        // Three stars take quick play (at most 3.5 s a pair, besides a lead-in); two stars allow
        // an ordinary pace of 4 s a pair or more.
        EXPECT_LE(r.minTime, 10 + 3.5 * pairs);
        EXPECT_GE(r.maxTime, 4.0 * pairs);

        const bool windowed = r.playMode <= 3;
        if (windowed) {
            EXPECT_GE(r.randomTimes, 1);
            EXPECT_GE(PlayModeQuota(r), 2);
        } else {
            EXPECT_EQ(r.randomTimes, 0);
        }
        if (r.playMode == 4) {
            EXPECT_GE(r.addTime, 0.5);
            EXPECT_LE(r.addTime, 5.0);
            // Any player finishes: 7 s a pair less the time given back fits the limit.
            EXPECT_LE((7.0 - r.addTime) * pairs, r.time);
        } else {
            EXPECT_EQ(r.addTime, 0);
            EXPECT_LE(7.0 * pairs, r.time);
        }
        if (r.playMode == 5) {
            EXPECT_EQ(r.itemNum, 48);
            EXPECT_GE(r.removeIndex, 1);
            EXPECT_LE(r.removeIndex, 6);
            slides.insert(r.removeIndex);
        } else {
            EXPECT_EQ(r.removeIndex, 0);
        }
    }
    EXPECT_EQ(slides, (std::set<int>{1, 2, 3, 4, 5, 6}));

    // Each mode's boards grow from its first level to its last (mode 5 is always full).
    for (int mode = 1; mode <= 4; ++mode) {
        const PlayModeAttribute& m = LevelManager::playModeAttributeDic.at(mode);
        EXPECT_LT(levels.at(m.startLevel).itemNum, levels.at(m.endLevel).itemNum) << mode;
    }
    EXPECT_LT(levels.at(1).basedGoldCoins, levels.at(n).basedGoldCoins);
}

TEST(DataQuota, FollowsTheWindowFormulasWithHalvesToEven) {
    struct Case {
        int playMode, itemNum, randomTimes, quota;
    } cases[] = {
        {1, 40, 3, 7},  // 20 / 3 = 6.67
        {1, 44, 4, 6},  // 22 / 4 = 5.5, half to even
        {1, 36, 8, 2},  // 18 / 8 = 2.25
        {1, 20, 4, 2},  // 10 / 4 = 2.5, half to even
        {2, 20, 4, 4},  // (4 + 10) / 4 = 3.5, half to even
        {2, 6, 1, 4},   // (1 + 3) / 1
        {3, 48, 6, 4},  // (3 + 24 - 1) / 6 = 4.33
        {3, 20, 2, 5},  // (1 + 10 - 1) / 2
        {3, 8, 3, 1},   // (1 + 4 - 1) / 3 = 1.33
        {4, 40, 3, 0}, {1, 40, 0, 0},
    };
    for (const Case& c : cases) {
        LevelAttribute r;
        r.playMode = c.playMode;
        r.itemNum = c.itemNum;
        r.randomTimes = c.randomTimes;
        EXPECT_EQ(PlayModeQuota(r), c.quota)
            << c.playMode << " " << c.itemNum << " " << c.randomTimes;
    }
}

}  // namespace
