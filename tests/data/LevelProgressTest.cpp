/*
 * Checks how level progress, star counts, the play mode and the news flags survive in the
 * preference store. A test usually writes on one side, through a setter or straight into the
 * store, and reads on the other, which pins both the key names and the rules applied on reading.
 * The fixture gives every test an empty store and reset statics, but the rows of a case table
 * share both, so a row has to overwrite or delete what the one before it left.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/NewsFlags.h"
#include "engine/Log.h"

namespace {

using DataProgress = DataFixture;

TEST_F(DataProgress, FirstLaunchAndClearedStoreReadDefaultsWithoutWriting) {
    InstallLevels(PlainLevels(30));
    // Runs twice, on the untouched store and again after the wipe. The key checks come after the
    // reads, so a getter that saved its default would be caught here.
    auto expectDefaults = [&] {
        EXPECT_EQ(LevelManager::currentLevel(), 1);
        EXPECT_EQ(LevelManager::PassLevel(), 0);
        EXPECT_EQ(LevelManager::PassLevelStars(), 0);
        EXPECT_EQ(LevelManager::MaxPassLevelStars(), 0);
        EXPECT_EQ(LevelManager::playModelId(), 0);
        for (NewsFlag f : {NewsFlag::newRecord, NewsFlag::newTheme, NewsFlag::newModel})
            EXPECT_FALSE(NewsFlags::Get(f));
        EXPECT_FALSE(store().HasKey("currentLevel"));
        EXPECT_FALSE(store().HasKey("1maxStars"));
        EXPECT_FALSE(store().HasKey("新模式"));
    };
    expectDefaults();

    LevelManager::SetcurrentLevel(5);
    LevelManager::SetPassLevel(4);
    LevelManager::SetPassLevelStars(2);
    LevelManager::SetplayModelId(4);
    GameDataSaveManager::DeleteAll();
    // The mode is also held in a static member, which is not a stored key, so it is zeroed by hand
    // to match a fresh process.
    LevelManager::modelId = 0;  // a new run of the game
    expectDefaults();
}

TEST_F(DataProgress, PerLevelKeysAreTheNumberFollowedByTheSuffix) {
    struct Case {
        int level;
        std::string_view suffix;
        const char* key;
    } cases[] = {
        {7, GameDataSaveManager::maxComboSuffix, "7MaxCombo"},
        {7, GameDataSaveManager::maxTimeSuffix, "7MaxTime"},
        {7, GameDataSaveManager::maxStarsSuffix, "7maxStars"},
        {7, GameDataSaveManager::currentStarSuffix, "7currentStar"},
        {12, GameDataSaveManager::maxComboSuffix, "12MaxCombo"},
        {12, GameDataSaveManager::maxTimeSuffix, "12MaxTime"},
        {1, GameDataSaveManager::maxComboSuffix, "1MaxCombo"},
        {1, GameDataSaveManager::maxTimeSuffix, "1MaxTime"},
    };
    // The number is not padded, and capitals differ between suffixes (MaxCombo but maxStars).
    // Changing either would leave values already saved under keys nobody reads.
    for (const Case& c : cases) EXPECT_EQ(GameDataSaveManager::LevelKey(c.level, c.suffix), c.key);

    // The star properties write exactly those keys of the current level, and no other level's.
    InstallLevels(PlainLevels(30));
    LevelManager::SetcurrentLevel(7);
    LevelManager::SetPassLevelStars(2);
    // The fallback of -1 tells a missing key from a stored 0. With nothing saved before, 2 stars
    // become both the latest and the best.
    EXPECT_EQ(store().GetInt("7currentStar", -1), 2);
    EXPECT_EQ(store().GetInt("7maxStars", -1), 2);
    LevelManager::SetcurrentLevel(12);
    EXPECT_EQ(LevelManager::PassLevelStars(), 0);
    EXPECT_EQ(LevelManager::MaxPassLevelStars(), 0);
}

TEST_F(DataProgress, CurrentLevelIsClampedOnReadButNeverRewritten) {
    struct Case {
        int maxLevel;
        int stored;
        int read;
    } cases[] = {
        {30, 45, 30}, {30, -3, 1},
        {30, 0, 1},   {30, 30, 30},
        {30, 1, 1},   {30, 17, 17},
        {30, 31, 30}, {LevelManager::initialMaxLevel, 40, 25},  // before any table is loaded
    };
    for (const Case& c : cases) {
        LevelManager::maxLevel = c.maxLevel;
        store().SetInt("currentLevel", c.stored);
        EXPECT_EQ(LevelManager::currentLevel(), c.read) << "stored " << c.stored;
        // The getter also leaves its clamped result in this static, so the check has to follow the
        // read.
        EXPECT_EQ(LevelManager::level, c.read);
        EXPECT_EQ(store().GetInt("currentLevel", 0), c.stored);
    }
    LevelManager::maxLevel = 30;
    LevelManager::SetcurrentLevel(31);  // winning the last level
    // The setter stores 31 unclamped; only the read is held to 30. With a table of 40 levels the
    // same store would therefore read 31.
    EXPECT_EQ(store().GetInt("currentLevel", 0), 31);
    EXPECT_EQ(LevelManager::currentLevel(), 30);
}

// A store from elsewhere (edited by hand, or from a build with more levels) may hold any number:
// the chooser builds one entry per passed level, so the read stays within the table.
TEST_F(DataProgress, PassLevelIsClampedOnReadButNeverRewritten) {
    struct Case {
        int stored;
        // The lower bound is 0 here, not 1 as for the current level, because having passed no
        // level is a valid state.
        int read;
    } cases[] = {
        {0, 0}, {1, 1}, {30, 30}, {31, 30}, {2147483647, 30}, {-7, 0}, {-2147483647 - 1, 0}};
    LevelManager::maxLevel = 30;
    for (const Case& c : cases) {
        LogCapture log;
        store().SetInt("PassLevel", c.stored);
        EXPECT_EQ(LevelManager::PassLevel(), c.read) << "stored " << c.stored;
        // A second read of the same bad value must add no warning, while the next bad value in the
        // table is reported again.
        EXPECT_EQ(LevelManager::PassLevel(), c.read);
        EXPECT_EQ(store().GetInt("PassLevel", 0), c.stored);
        // Progress that falls back says so, once, with what was found and what is used.
        const bool outside = c.read != c.stored;
        EXPECT_EQ(log.Count(LogLevel::warning, ""), outside ? 1 : 0) << "stored " << c.stored;
        EXPECT_EQ(log.Count(LogLevel::warning, "\"PassLevel\" 的值 " + std::to_string(c.stored) +
                                                   " 超出 0..30，改用 " + std::to_string(c.read)),
                  outside ? 1 : 0);
    }
}

// The win is compared with the latest stars as they were before it. In the first row 1 beats an
// absent latest, read as 0, so the best becomes 1; had the latest been overwritten first, 1 > 1
// would fail and no best would be saved.
TEST_F(DataProgress, LatestAndBestStarsFollowTheirOwnRules) {
    struct Case {
        const char* name;
        int latest, best;  // stored before the win; -1: absent
        int win;
        int latestAfter, bestAfter;
        // The line appears when the win exceeds the old best, and it prints the best that results.
        // With latest 3, best 1 and a win of 2 the line is written, yet it shows 1 because 2 is
        // not above 3.
        const char* log;  // the "存储MaxStars" line, or null for none
    } cases[] = {
        {"first win", -1, -1, 1, 1, 1, "存储MaxStars1"},
        {"worse than best", 3, 3, 2, 2, 3, nullptr},
        {"equal to best", 2, 3, 3, 3, 3, nullptr},
        {"better than best", 1, 1, 3, 3, 3, "存储MaxStars3"},
        // The best is raised only above the latest stars, so a latest above the best blocks it.
        {"latest above best", 3, 1, 2, 2, 1, "存储MaxStars1"},
        // A save from elsewhere: a number that is no count of stars reads as none.
        {"best above three", -1, 99, 3, 3, 3, "存储MaxStars3"},
        {"latest above three", 99, 1, 2, 2, 2, "存储MaxStars2"},
    };
    InstallLevels(PlainLevels(10));
    LevelManager::SetcurrentLevel(4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        // Wiping the store also removed the current level, which would then read as 1 and miss the
        // keys of level 4 set below.
        LevelManager::SetcurrentLevel(4);
        if (c.latest != -1) store().SetInt("4currentStar", c.latest);
        if (c.best != -1) store().SetInt("4maxStars", c.best);
        LogCapture cap;
        LevelManager::SetPassLevelStars(c.win);
        EXPECT_EQ(LevelManager::PassLevelStars(), c.latestAfter);
        EXPECT_EQ(LevelManager::MaxPassLevelStars(), c.bestAfter);
        EXPECT_EQ(cap.Count("存储MaxStars"), c.log ? 1 : 0);
        if (c.log) {
            EXPECT_EQ(cap.Count(c.log), 1);
        }
    }
}

// With a latest of 2 and no best stored, offering 2 writes nothing although it would beat an
// absent best; 3 is above the latest and is saved.
TEST_F(DataProgress, BestStarsSetterComparesWithTheLatest) {
    InstallLevels(PlainLevels(10));
    LevelManager::SetcurrentLevel(2);
    store().SetInt("2currentStar", 2);
    LevelManager::SetMaxPassLevelStars(2);
    EXPECT_FALSE(store().HasKey("2maxStars"));
    LevelManager::SetMaxPassLevelStars(3);
    EXPECT_EQ(store().GetInt("2maxStars", 0), 3);
}

TEST_F(DataProgress, PlayModeRaisesTheNewModeFlagOncePerHigherMode) {
    LevelManager::SetplayModelId(3);
    EXPECT_TRUE(NewsFlags::Get(NewsFlag::newModel));
    EXPECT_EQ(store().GetInt("模式ID", 0), 3);

    // Lowered by hand so that a raised flag further down can only come from the mode setter.
    NewsFlags::Set(NewsFlag::newModel, false);  // the mode panel was opened
    store().SetInt("模式ID", 99);               // shows whether a later set writes again
    LevelManager::SetplayModelId(2);
    LevelManager::SetplayModelId(3);
    EXPECT_FALSE(NewsFlags::Get(NewsFlag::newModel));
    EXPECT_EQ(store().GetInt("模式ID", 0), 99);

    // A new run compares with the stored mode: reaching it again is nothing new, passing it is.
    LevelManager::Reset();
    store().SetInt("模式ID", 3);
    LevelManager::SetplayModelId(1);
    LevelManager::SetplayModelId(3);
    EXPECT_FALSE(NewsFlags::Get(NewsFlag::newModel));
    // Setting mode 1 did not lower the stored 3: the key keeps the highest mode reached, not the
    // last one set.
    EXPECT_EQ(store().GetInt("模式ID", 0), 3);
    LevelManager::SetplayModelId(4);
    EXPECT_TRUE(NewsFlags::Get(NewsFlag::newModel));
    EXPECT_EQ(store().GetInt("模式ID", 0), 4);
}

// A raised flag is stored as 0 and a lowered one as -1, so a missing key must not be read with a
// default of 0, or a first launch would show all three as news.
TEST_F(DataProgress, NewsFlagsAreSetOnlyByAStoredZero) {
    struct Case {
        NewsFlag flag;
        const char* key;
    } flags[] = {{NewsFlag::newRecord, "新纪录"},
                 {NewsFlag::newTheme, "新主题"},
                 {NewsFlag::newModel, "新模式"}};
    for (const Case& f : flags) {
        EXPECT_EQ(NewsFlags::Key(f.flag), f.key);
        EXPECT_FALSE(NewsFlags::Get(f.flag));
        // Naming std::pair in the first element fixes the list's type, and the bare braces after
        // it convert to that.
        for (auto [stored, set] : {std::pair{0, true}, {-1, false}, {1, false}, {5, false}}) {
            store().SetInt(f.key, stored);
            EXPECT_EQ(NewsFlags::Get(f.flag), set) << f.key << " = " << stored;
        }
        NewsFlags::Set(f.flag, true);
        // The loop above left 5 under this key, so 0 and then -1 can only have been written by the
        // setter.
        EXPECT_EQ(store().GetInt(f.key, 7), 0);
        NewsFlags::Set(f.flag, false);
        EXPECT_EQ(store().GetInt(f.key, 7), -1);
    }
}

// A theme name alone unlocks nothing: the number decides, and both 1 and 2 count as unlocking.
TEST_F(DataProgress, UnlockThemeNameIsEmptyUnlessTheRecordUnlocks) {
    struct Case {
        int autoUnlockTheme;
        const char* name;
        bool unlocks;
        const char* expected;
    } cases[] = {
        {0, "Fruit", false, ""},
        {0, "", false, ""},
        {1, "Fruit", true, "Fruit"},
        {2, "Toy", true, "Toy"},
    };
    for (const Case& c : cases) {
        auto levels = PlainLevels(3);
        // Index 1 holds level 2, since the plain levels are numbered from 1; it is the level made
        // current below.
        levels[1].autoUnlockTheme = c.autoUnlockTheme;
        levels[1].unlockThemeName = c.name;
        InstallLevels(levels);
        LevelManager::SetcurrentLevel(2);
        EXPECT_EQ(LevelManager::isUnlockTheme(), c.unlocks) << c.autoUnlockTheme << " " << c.name;
        EXPECT_EQ(LevelManager::unlockThemeName(), c.expected);
    }
    // The store still names level 2 as current, so the lookup finds no record and must yield no
    // unlock and an empty name.
    LevelManager::ClearTables();  // no record for the current level
    EXPECT_FALSE(LevelManager::isUnlockTheme());
    EXPECT_EQ(LevelManager::unlockThemeName(), "");
}

}  // namespace
