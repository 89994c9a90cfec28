/*
 * Checks that the level and mode tables load from JSON into the static members of LevelManager,
 * and that a bad table is refused with a log line saying where it is wrong. Small valid tables are
 * built in memory, turned into JSON text by ToJson, written through the fixture and read back by
 * LevelTables::Load. Each bad case spoils either the records before the conversion or the text
 * after it. The tables are static and outlive a single load, so the tests also look at what a
 * second or a failed load leaves behind.
 */
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "data/DataFixture.h"
#include "data/LevelTables.h"
#include "engine/Log.h"
#include "play/modes/PlayModes.h"

namespace {

using DataTables = DataFixture;

// Adds the quotes but escapes nothing, so a string passed here must hold no quote, backslash or
// control character, or the JSON around it breaks.
std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// Writes one object per line between the brackets. An empty list still gives a valid empty array,
// which the NoLevels case needs to get past the parser and reach the check for records.
std::string ToJson(const std::vector<LevelAttribute>& levels) {
    std::ostringstream out;
    out << "[\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelAttribute& r = levels[i];
        // Key order and spacing matter here: the edits in BadTables search for exact pieces of
        // this text, such as "level": 2, "itemNum": 16, "time": 100, and stop matching if a key
        // moves or a space changes.
        out << "{\"level\": " << r.level << ", \"itemNum\": " << r.itemNum
            << ", \"time\": " << r.time << ", \"autoUnlockTheme\": " << r.autoUnlockTheme
            << ", \"unlockThemeName\": " << Quote(r.unlockThemeName)
            << ", \"themeName\": " << Quote(r.themeName)
            << ", \"basedGoldCoins\": " << r.basedGoldCoins << ", \"playMode\": " << r.playMode
            << ", \"randomTimes\": " << r.randomTimes << ", \"minTime\": " << r.minTime
            << ", \"maxTime\": " << r.maxTime << ", \"addTime\": " << r.addTime
            << ", \"removeIndex\": " << r.removeIndex << "}"
            << (i + 1 < levels.size() ? ",\n" : "\n");
    }
    out << "]\n";
    return out.str();
}

std::string ToJson(const std::vector<PlayModeAttribute>& modes) {
    std::ostringstream out;
    out << "[";
    for (std::size_t i = 0; i < modes.size(); ++i) {
        const PlayModeAttribute& m = modes[i];
        // The separator goes before each object except the first, so no trailing comma can appear.
        out << (i ? ", " : "") << "{\"playMode\": " << m.playMode
            << ", \"playModeName\": " << Quote(m.playModeName)
            << ", \"startLevel\": " << m.startLevel << ", \"endLevel\": " << m.endLevel << "}";
    }
    out << "]";
    return out.str();
}

// Levels 1-2 in mode 1, 3-4 in mode 4; level 1 unlocks Animal.
struct SmallTables {
    std::vector<LevelAttribute> levels;
    std::vector<PlayModeAttribute> modes{{1, "随机洗牌", 1, 2}, {4, "消除加时", 3, 4}};

    // Fills four records that pass all the loader's checks, so that a bad case fails for its own
    // change and nothing else. A new check in the loader may need a new value here.
    SmallTables() {
        for (int n = 1; n <= 4; ++n) {
            LevelAttribute r;
            r.level = n;
            // Gives 12, 16, 20 and 24 tiles, all even and below the 48 that the ItemNumAboveBoard
            // case expects in its message.
            r.itemNum = 8 + 4 * n;
            r.time = 100;
            r.basedGoldCoins = 10 * n;
            // The split after level 2 has to agree with the ranges in modes, because a level
            // outside the range of its mode is refused.
            r.playMode = n <= 2 ? 1 : 4;
            // Mode 1 needs events: two of them over 6 and 8 pairs give 3 and 4 pairs per event,
            // clear of the quota of one that is refused.
            r.randomTimes = n <= 2 ? 2 : 0;
            r.minTime = 20;
            r.maxTime = 40;
            r.addTime = n <= 2 ? 0 : 2.5;
            levels.push_back(r);
        }
        // The flag and the theme name go together: a nonzero autoUnlockTheme without a name is
        // refused, as the UnlockWithoutTheme case shows.
        levels[0].autoUnlockTheme = 1;
        levels[0].unlockThemeName = "Animal";
        levels[0].themeName = "动物";
    }
};

TEST_F(DataTables, LoadFillsTheTablesInFileOrderAndReplacesEarlierOnes) {
    SmallTables t;
    std::swap(t.levels[0], t.levels[1]);  // file order 2, 1, 3, 4
    // Mode 4 now comes before mode 1, so the check on the first key below can tell file order from
    // sorted order.
    std::swap(t.modes[0], t.modes[1]);
    WriteTables(ToJson(t.levels), ToJson(t.modes));
    LogCapture cap;
    ASSERT_TRUE(LevelTables::Load(PlayModes::Checks()));
    ASSERT_TRUE(LevelTables::Load(PlayModes::Checks()));  // a second load in the same run starts from empty tables
    EXPECT_EQ(cap.Count(LogLevel::error, ""), 0);
    // One short line per table read, never the table's text.
    EXPECT_EQ(cap.Count(LogLevel::info, "\"unlockThemeName\""), 0);
    // The capture spans both loads, so one line per table and load makes two.
    EXPECT_EQ(cap.Count(LogLevel::info, "已读取表格 Jsons/Level：4 条记录"), 2);
    EXPECT_EQ(cap.Count(LogLevel::info, "已读取表格 Jsons/playModeName：2 条记录"), 2);

    ASSERT_EQ(LevelManager::levelList.size(), 4u);
    EXPECT_EQ(LevelManager::levelList[0].level, 2);
    EXPECT_EQ(LevelManager::levelDic.size(), 4u);
    // Level 2 comes first although level 1 exists, so levelDic has to iterate in insertion order
    // and can't be a map sorted by key.
    EXPECT_EQ(LevelManager::levelDic.begin()->first, 2);
    EXPECT_EQ(LevelManager::levelDic.at(1).unlockThemeName, "Animal");
    EXPECT_EQ(LevelManager::levelDic.at(1).themeName, "动物");
    EXPECT_EQ(LevelManager::levelDic.at(3).addTime, 2.5);
    EXPECT_EQ(LevelManager::maxLevel, 4);
    ASSERT_EQ(LevelManager::playModeAttributeDic.size(), 2u);
    EXPECT_EQ(LevelManager::playModeAttributeDic.begin()->first, 4);
    EXPECT_EQ(LevelManager::playModeAttributeDic.at(1).playModeName, "随机洗牌");
}

TEST_F(DataTables, CurrentLevelWithoutARecordFallsBackToTen) {
    store().SetInt("currentLevel", 3);
    LevelTables::CheckCurrentLevel();  // no table: nothing has a record
    EXPECT_EQ(store().GetInt("currentLevel", 0), 10);

    SmallTables t;
    WriteTables(ToJson(t.levels), ToJson(t.modes));
    ASSERT_TRUE(LevelTables::Load(PlayModes::Checks()));
    // The check above left 10 in the store, so 3 is set again. This time level 3 has a record and
    // the value must stay.
    store().SetInt("currentLevel", 3);
    LevelTables::CheckCurrentLevel();
    EXPECT_EQ(store().GetInt("currentLevel", 0), 3);
}

// One way to spoil the tables. Either function may be null, and each piece of text in mentions
// must occur in the one error line.
struct BadTable {
    // Also becomes the suffix of the test's name, so it has to be unique and made of letters,
    // digits or underscores.
    const char* name;
    std::function<void(SmallTables&)> change;  // applied to the small tables
    std::function<void(std::string& levelJson, std::string& modeJson)> edit;  // then to the text
    std::vector<const char*> mentions;
};

// Changes the first match only, which for a key shared by all records means record 0. A failed
// assertion leaves this helper but not the calling test, which then goes on with the text
// unchanged.
void Replace(std::string& text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    text.replace(at, from.size(), to);
}

const std::vector<BadTable>& BadTables() {
    // A local static is built on first use, so the suite instantiation below can't read it too
    // early. Where a case breaks several rules at once, its mentions also fix which check has to
    // report first.
    static const std::vector<BadTable> cases = {
        {"BrokenJson",
         nullptr,
         [](std::string& l, std::string&) { l.pop_back(), l.pop_back(); },
         {"Jsons/Level", "malformed JSON", "line"}},
        {"MissingKey",
         nullptr,
         [](std::string& l, std::string&) {
             // Takes "time" out of level 2, which is record 1: records are counted from 0 in file
             // order, levels from 1.
             Replace(l, "\"level\": 2, \"itemNum\": 16, \"time\": 100,",
                     "\"level\": 2, \"itemNum\": 16,");
         },
         {"Jsons/Level", "record 1", "missing key \"time\""}},
        {"WrongType",
         nullptr,
         [](std::string& l, std::string&) { Replace(l, "\"itemNum\": 12", "\"itemNum\": \"12\""); },
         {"Jsons/Level", "record 0: key \"itemNum\": expected an integer, got string"}},
        {"FractionForInteger",
         nullptr,
         [](std::string& l, std::string&) { Replace(l, "\"time\": 100", "\"time\": 99.5"); },
         {"Jsons/Level", "record 0: key \"time\"", "expected an integer"}},
        {"GapInLevels",
         [](SmallTables& t) { t.levels[3].level = 5; },
         nullptr,
         {"Jsons/Level", "record 3: key \"level\"", "without gaps"}},
        {"RepeatedLevel",
         [](SmallTables& t) { t.levels[2].level = 2; },
         nullptr,
         {"Jsons/Level", "record 2: key \"level\": 2 repeats record 1"}},
        {"NoLevels",
         [](SmallTables& t) { t.levels.clear(); },
         nullptr,
         {"Jsons/Level", "no records"}},
        {"OddItemNum",
         [](SmallTables& t) { t.levels[1].itemNum = 15; },
         nullptr,
         {"Jsons/Level", "record 1: key \"itemNum\""}},
        {"ItemNumAboveBoard",
         [](SmallTables& t) { t.levels[3].itemNum = 50; },
         nullptr,
         {"record 3: key \"itemNum\"", "48"}},
        {"ItemNumZero",
         [](SmallTables& t) { t.levels[3].itemNum = 0; },
         nullptr,
         {"record 3: key \"itemNum\""}},
        {"TimeZero",
         [](SmallTables& t) { t.levels[2].time = 0; },
         nullptr,
         {"record 2: key \"time\""}},
        {"TimeMinusTwo",
         [](SmallTables& t) { t.levels[2].time = -2; },
         nullptr,
         {"record 2: key \"time\""}},
        {"TimeTooLong",
         [](SmallTables& t) { t.levels[2].time = 32768; },
         nullptr,
         {"record 2: key \"time\""}},
        {"PlayModeSix",
         [](SmallTables& t) { t.levels[3].playMode = 6; },
         nullptr,
         {"Jsons/Level", "record 3: key \"playMode\""}},
        {"UnknownTheme",
         [](SmallTables& t) { t.levels[0].unlockThemeName = "Dragon"; },
         nullptr,
         {"record 0: key \"unlockThemeName\"", "Dragon"}},
        {"UnknownThemeEvenWithoutUnlock",
         [](SmallTables& t) { t.levels[1].unlockThemeName = "Animals"; },
         nullptr,
         {"record 1: key \"unlockThemeName\""}},
        {"UnlockWithoutTheme",
         [](SmallTables& t) { t.levels[2].autoUnlockTheme = 2; },
         nullptr,
         {"record 2: key \"unlockThemeName\"", "autoUnlockTheme"}},
        {"NoEventsInModeOne",
         [](SmallTables& t) { t.levels[1].randomTimes = 0; },
         nullptr,
         {"record 1: key \"randomTimes\""}},
        {"QuotaOfOne",
         [](SmallTables& t) { t.levels[0].itemNum = 4, t.levels[0].randomTimes = 2; },
         nullptr,
         {"record 0: key \"randomTimes\"", "pairs per event"}},
        {"NegativeGold",
         [](SmallTables& t) { t.levels[0].basedGoldCoins = -5; },
         nullptr,
         {"record 0: key \"basedGoldCoins\""}},
        {"NoSlideInModeFive",
         [](SmallTables& t) { t.levels[3].playMode = t.modes[1].playMode = 5; },
         nullptr,
         {"Jsons/Level", "record 3: key \"removeIndex\"", "0"}},
        {"SlideCodeSeven",
         [](SmallTables& t) {
             // The mode record moves to 5 along with level 4, which leaves level 3 in mode 4
             // without a mode record. The expected error still names removeIndex of record 3, so
             // that check has to run before levels are matched to modes.
             t.levels[3].playMode = t.modes[1].playMode = 5;
             // One past 6, the highest code the shipped tables use.
             t.levels[3].removeIndex = 7;
         },
         nullptr,
         {"Jsons/Level", "record 3: key \"removeIndex\"", "7"}},
        {"GoldNearTheIntegerLimit",
         [](SmallTables& t) { t.levels[2].basedGoldCoins = 2147483000; },
         nullptr,
         {"record 2: key \"basedGoldCoins\"", "2147483000"}},
        {"NegativeAddedTime",
         [](SmallTables& t) { t.levels[2].addTime = -3; },
         nullptr,
         {"record 2: key \"addTime\""}},
        {"HugeAddedTime",
         [](SmallTables& t) { t.levels[3].addTime = 1e300; },
         nullptr,
         {"record 3: key \"addTime\""}},
        {"MinTimeAboveMaxTime",
         [](SmallTables& t) { t.levels[1].minTime = 50; },
         nullptr,
         {"record 1: key \"minTime\"", "maxTime"}},
        {"NegativeMinTime",
         [](SmallTables& t) { t.levels[1].minTime = -1; },
         nullptr,
         {"record 1: key \"minTime\""}},
        {"HugeMaxTime",
         [](SmallTables& t) { t.levels[0].maxTime = 1e300; },
         nullptr,
         {"record 0: key \"maxTime\""}},
        {"AutoUnlockThemeThree",
         [](SmallTables& t) { t.levels[0].autoUnlockTheme = 3; },
         nullptr,
         {"record 0: key \"autoUnlockTheme\"", "3"}},
        {"AutoUnlockThemeNegative",
         [](SmallTables& t) { t.levels[0].autoUnlockTheme = -1; },
         nullptr,
         {"record 0: key \"autoUnlockTheme\""}},
        {"RepeatedMode",
         [](SmallTables& t) { t.modes[1].playMode = 1; },
         nullptr,
         {"Jsons/playModeName", "record 1: key \"playMode\": 1 repeats record 0"}},
        {"ModeRangeOverlapsAnother",
         [](SmallTables& t) { t.modes[1].startLevel = 2; },
         nullptr,
         {"Jsons/playModeName", "record 1: key \"startLevel\"", "level 2"}},
        {"ModeRangePastTheLastLevel",
         [](SmallTables& t) { t.modes[1].endLevel = 5; },
         nullptr,
         {"Jsons/playModeName", "record 1: key \"endLevel\""}},
        {"LevelOutsideItsModesRange",
         [](SmallTables& t) { t.modes[1].endLevel = 3; },
         nullptr,
         {"Jsons/Level", "record 3: key \"playMode\"", "outside mode 4"}},
        {"LevelModeWithoutRecord",
         [](SmallTables& t) { t.modes.pop_back(); },
         nullptr,
         {"Jsons/Level", "record 2: key \"playMode\"", "no record"}},
        {"ModeTableMissing",
         nullptr,
         [](std::string&, std::string& m) { m.clear(); },
         {"Jsons/playModeName", "resource missing"}},
        {"ModeTableNotAnArray",
         nullptr,
         [](std::string&, std::string& m) { m = "{\"playMode\": 1}"; },
         {"Jsons/playModeName", "top level is object"}},
    };
    return cases;
}

class DataTablesBad : public DataFixture, public ::testing::WithParamInterface<BadTable> {};

TEST_P(DataTablesBad, RefusesTheTableAndSaysWhere) {
    // A good load first, so a failure is seen to empty the tables and keep maxLevel.
    SmallTables good;
    WriteTables(ToJson(good.levels), ToJson(good.modes));
    // Sets maxLevel to 4 and fills the tables; without this the checks for emptiness at the end
    // would prove nothing.
    ASSERT_TRUE(LevelTables::Load(PlayModes::Checks()));

    SmallTables t;
    // The order is fixed: change works on the records, ToJson turns them into text, and edit then
    // works on that text. A fresh SmallTables keeps the good one out of it.
    if (GetParam().change) GetParam().change(t);
    std::string levelJson = ToJson(t.levels), modeJson = ToJson(t.modes);
    if (GetParam().edit) GetParam().edit(levelJson, modeJson);
    WriteTables(levelJson, modeJson);

    // Starts after the good load, so only lines from the refused load are counted.
    LogCapture cap;
    EXPECT_FALSE(LevelTables::Load(PlayModes::Checks()));
    // Has to be an assertion that ends the test: the lookup below relies on an error record being
    // there, and its last return would otherwise call front() on what may be an empty list.
    ASSERT_EQ(cap.Count(LogLevel::error, ""), 1);
    const std::string& line = [&]() -> const std::string& {
        for (const auto& r : cap.records())
            if (r.level == LogLevel::error) return r.text;
        return cap.records().front().text;
    }();
    for (const char* m : GetParam().mentions)
        EXPECT_NE(line.find(m), std::string::npos) << line << "\n  lacks: " << m;
    EXPECT_TRUE(LevelManager::levelList.empty());
    EXPECT_TRUE(LevelManager::levelDic.empty());
    EXPECT_TRUE(LevelManager::playModeAttributeDic.empty());
    // Kept from the good load. GapInLevels, for one, holds a level 5 that must not raise it.
    EXPECT_EQ(LevelManager::maxLevel, 4);
    // Readers of the empty tables get nothing rather than a crash.
    EXPECT_EQ(LevelManager::CurrentRecord(), nullptr);
    EXPECT_EQ(LevelManager::unlockThemeName(), "");
}

// Names each test after its case instead of its index, so a failure reads as
// RefusesTheTableAndSaysWhere/OddItemNum.
INSTANTIATE_TEST_SUITE_P(Data, DataTablesBad, ::testing::ValuesIn(BadTables()),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(DataTables, MissingLevelTableIsAnError) {
    WriteTables("", "[]");
    LogCapture cap;
    EXPECT_FALSE(LevelTables::Load(PlayModes::Checks()));
    EXPECT_EQ(cap.Count(LogLevel::error, "Jsons/Level: resource missing"), 1);
    // No good load comes first here, so maxLevel is expected at its initial value and not at 4 as
    // in the test above.
    EXPECT_EQ(LevelManager::maxLevel, LevelManager::initialMaxLevel);
}

}  // namespace
