/*
 * Checks how the current theme is chosen from the player's store and the level records, and how
 * themes become unlocked. CurrentTheme is more than a getter: a read can set an unlock flag, write
 * the choice to the store or log an error, so the number and order of reads matter in these tests.
 * The unlock table is a snapshot of records and stored flags, which has to be rebuilt to show a
 * change.
 */
#include <gtest/gtest.h>

#include "data/DataFixture.h"
#include "data/ThemeManager.h"
#include "engine/Log.h"

namespace {

using DataTheme = DataFixture;

// Changes the record in place. The default of 1 makes the level unlock the theme by itself; other
// values name a theme without that effect.
LevelAttribute& Unlocks(LevelAttribute& r, const char* theme, int autoUnlock = 1) {
    r.autoUnlockTheme = autoUnlock;
    r.unlockThemeName = theme;
    return r;
}

TEST_F(DataTheme, ThemeIsLockedMeansTheThemeMayBeUsed) {
    EXPECT_TRUE(ThemeManager::ThemeIsLocked(""));
    EXPECT_FALSE(ThemeManager::ThemeIsLocked("Toy"));
    ThemeManager::UnLockingTheme("Toy");
    EXPECT_EQ(store().GetInt("Toy", 0), 1);
    EXPECT_TRUE(ThemeManager::ThemeIsLocked("Toy"));
    EXPECT_FALSE(ThemeManager::ThemeIsLocked("Fruit"));
    // Any nonzero flag counts as unlocked, negative ones included; only 0 does not.
    for (auto [stored, usable] : {std::pair{2, true}, {-1, true}, {0, false}}) {
        store().SetInt("Fruit", stored);
        EXPECT_EQ(ThemeManager::ThemeIsLocked("Fruit"), usable) << stored;
    }
}

TEST_F(DataTheme, FreshStoreFirstReadUnlocksLevelOnesThemeSecondReadStoresIt) {
    auto levels = PlainLevels(5);
    Unlocks(levels[0], "Animal");
    InstallLevels(levels);

    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
    EXPECT_EQ(store().GetInt("Animal", 0), 1);
    // The first read returns the theme just unlocked without recording it as the choice; the
    // second read does that.
    EXPECT_FALSE(store().HasKey("currentTheme"));

    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
    EXPECT_EQ(store().GetString("currentTheme", ""), "Animal");
}

TEST_F(DataTheme, ReachingAnUnlockingLevelSwitchesForOneReadOnly) {
    auto levels = PlainLevels(12);
    Unlocks(levels[0], "Animal");
    // Index 11 is level 12, the level set as current below.
    Unlocks(levels[11], "Fruit");
    InstallLevels(levels);
    store().SetString("currentTheme", "Animal");
    store().SetInt("Animal", 1);
    LevelManager::SetcurrentLevel(12);

    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Fruit);
    EXPECT_EQ(store().GetInt("Fruit", 0), 1);
    EXPECT_EQ(store().GetString("currentTheme", ""), "Animal");
    // Fruit is unlocked now, so the stored choice rules until the player switches.
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
    ThemeManager::SetCurrentTheme(ThemeType::Fruit);
    EXPECT_EQ(store().GetString("currentTheme", ""), "Fruit");
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Fruit);
}

TEST_F(DataTheme, UnparsableThemeLogsAnErrorAndUsesAnimal) {
    struct Case {
        const char* name;
        const char* storedTheme;  // null: absent
        const char* recordTheme;
        int autoUnlock;
    } cases[] = {
        {"stored name unknown", "Dragon", "", 0},
        {"stored name in the wrong case", "fruit", "", 0},
        {"stored length", "length", "", 0},
        {"absent, record name unknown", nullptr, "Dragon", 0},
    };
    for (const Case& c : cases) {
        // Each case clears the store first, or the flags and the "Animal" written by the previous
        // case would carry over.
        SCOPED_TRACE(c.name);
        store().DeleteAll();
        auto levels = PlainLevels(2);
        Unlocks(levels[0], c.recordTheme, c.autoUnlock);
        InstallLevels(levels);
        if (c.storedTheme) store().SetString("currentTheme", c.storedTheme);
        // Starts from a theme that is not expected, so Animal has to come from the fallback and
        // not from an old value of this static.
        ThemeManager::currentTheme = ThemeType::Toy;
        LogCapture cap;
        EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
        EXPECT_EQ(cap.Count(LogLevel::error, "currentTheme"), 1);
        // The fallback is stored too, so the bad name is replaced.
        EXPECT_EQ(store().GetString("currentTheme", ""), "Animal");
    }
}

// A save written elsewhere can hold a theme name of any bytes and any length: the error line shows
// a short, printable start of it.
TEST_F(DataTheme, AnUnknownThemeNameIsShownShortAndPrintable) {
    InstallLevels(PlainLevels(2));
    // The length 11 is needed because the literal holds a zero byte: 5 + 1 + 4 + 1 bytes. The run
    // of A is added separately, since A is a hex digit and would be read as part of the \xff
    // escape.
    std::string hostile = std::string("Fruit\0Evil\xff", 11) + std::string(1 << 20, 'A');
    store().SetString("currentTheme", hostile);
    LogCapture cap;
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
    ASSERT_EQ(cap.Count(LogLevel::error, "currentTheme"), 1);
    std::string line;
    for (const LogRecord& r : cap.records())
        if (r.level == LogLevel::error) line = r.text;
    EXPECT_LT(line.size(), 200u);
    EXPECT_EQ(line.find('\0'), std::string::npos);
    // A raw string, so the backslashes are literal: the line must show each unprintable byte as \x
    // and two hex digits.
    EXPECT_NE(line.find(R"("Fruit\x00Evil\xffAAAA)"), std::string::npos) << line;
    // The line still gives the full size, 11 + 1048576 = 1048587 bytes, though it shows only the
    // start.
    EXPECT_NE(line.find(std::to_string(hostile.size())), std::string::npos) << line;
}

// No theme chosen yet and a level that names none (a fresh store started past level 1): the
// first theme serves, and that is not an error.
TEST_F(DataTheme, FreshStoreAtALevelThatUnlocksNothingUsesAnimalSilently) {
    auto levels = PlainLevels(5);
    Unlocks(levels[0], "Animal");
    InstallLevels(levels);
    LevelManager::SetcurrentLevel(3);
    ThemeManager::currentTheme = ThemeType::Toy;
    LogCapture cap;
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Animal);
    EXPECT_EQ(cap.Count(LogLevel::error, ""), 0);
    EXPECT_EQ(store().GetString("currentTheme", ""), "Animal");
}

TEST_F(DataTheme, UnlockTableKeepsFirstNamingOrderAndOnlyAutoUnlockOne) {
    auto levels = PlainLevels(10);
    Unlocks(levels[0], "Animal");
    Unlocks(levels[2], "Toy", 2);  // unlocked by the result panels, not listed
    Unlocks(levels[4], "Fruit");
    Unlocks(levels[6], "Billiards", 0);
    // A second naming of Animal must neither add an entry nor move the first one.
    Unlocks(levels[8], "Animal");
    InstallLevels(levels);
    store().SetInt("Fruit", 1);

    using Table = std::vector<std::pair<ThemeType, bool>>;
    // Copies the table into a vector, so the comparison covers the order of entries as well as
    // their flags.
    auto rebuilt = [] {
        ThemeManager::RebuildUnlockTable();
        return Table(ThemeManager::themeIsUnlockedDic.begin(),
                     ThemeManager::themeIsUnlockedDic.end());
    };
    EXPECT_EQ(rebuilt(), (Table{{ThemeType::Animal, false}, {ThemeType::Fruit, true}}));
    // A rebuild starts afresh and sees the flags as they are now.
    ThemeManager::UnLockingTheme("Animal");
    EXPECT_EQ(rebuilt(), (Table{{ThemeType::Animal, true}, {ThemeType::Fruit, true}}));
}

TEST_F(DataTheme, UnlockTableFollowsLevelNumbersNotFileOrder) {
    auto levels = PlainLevels(3);
    Unlocks(levels[0], "Toy");
    Unlocks(levels[2], "Cosmetics");
    // Whole records are swapped, so each theme stays with its level number. Toy belongs to level 1
    // and must come first although its record is now last.
    std::swap(levels[0], levels[2]);  // file order 3, 2, 1
    InstallLevels(levels);
    ThemeManager::RebuildUnlockTable();
    ASSERT_EQ(ThemeManager::themeIsUnlockedDic.size(), 2u);
    EXPECT_EQ(ThemeManager::themeIsUnlockedDic.begin()->first, ThemeType::Toy);
}

TEST(DataThemeType, NamesAndValuesRoundTrip) {
    const char* names[] = {"Animal",   "National_Flag", "Fruit", "Sweetmeats", "Cosmetics",
                           "Movement", "Outer_Space",   "Toy",   "Motorbike",  "Billiards"};
    // The enum values index names directly, so a new or moved theme needs the same change in that
    // array.
    for (int i = 0; i < kThemeCount; ++i) {
        auto theme = static_cast<ThemeType>(i);
        EXPECT_EQ(ThemeTypeName(theme), names[i]);
        EXPECT_EQ(ParseThemeType(names[i]), theme);
    }
    // Parsing is exact: wrong case, a number, a leading space or a space for the underscore all
    // give no theme.
    for (const char* bad : {"", "length", "animal", "3", " Animal", "Outer Space"})
        EXPECT_FALSE(ParseThemeType(bad).has_value()) << bad;
    EXPECT_EQ(ThemeTypeName(ThemeType::length), "");
}

}  // namespace
