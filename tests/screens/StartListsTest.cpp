// The start screen's lists on the real scene: the level chooser, the mode panel and the theme
// panel.
#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "data/GameDataSaveManager.h"
#include "engine/Engine.h"
#include "screens/ModelPanel.h"
#include "screens/TextFormats.h"
#include "screens/ThemePanel.h"

namespace {

// The three content paths are relative to the Canvas object, as StartFixture::Find takes them. The
// tests count and index the children of these nodes, so one child must stand for one entry. A path
// that no longer matches the scene is reported as a failure by Find, which then hands back a
// shared placeholder object.
constexpr const char* chooserContent =
    "choseLevelPanel/bgImage/kuangImage/ScrollView/Viewport/Content";
constexpr const char* modeContent = "modelPanel/Scroll View/Viewport/Content";
constexpr const char* themeContent = "themePanel/RawImage/ScrollView/Viewport/Content";

// Writes a level's record straight into the store, as if it had been played. Combo and stars are
// written even when 0, but a best time of 0 or less leaves its key absent, which is how a test
// gets a passed level with no stored time.
void StoreRecord(int level, float bestTime, int combo, int stars) {
    if (bestTime > 0)
        GameDataSaveManager::SaveFloatData(
            GameDataSaveManager::LevelKey(level, GameDataSaveManager::maxTimeSuffix), bestTime);
    GameDataSaveManager::SaveIntData(
        GameDataSaveManager::LevelKey(level, GameDataSaveManager::maxComboSuffix), combo);
    GameDataSaveManager::SaveIntData(
        GameDataSaveManager::LevelKey(level, GameDataSaveManager::maxStarsSuffix), stars);
}

std::string TextAt(const GameObject& entry, const char* path) {
    const GameObject* o = entry.Find(path);
    const Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->text() : "<none>";
}

// Earned stars of a chooser entry, left to right.
std::string Stars(const GameObject& entry, const Sprite* earned) {
    // A star counts as earned when its image holds the very same Sprite object as `earned`, so
    // this compares pointers and relies on the loader handing out one object per picture. One star
    // of three reads "*..". The three star nodes must exist, since the result of Find is used
    // unchecked.
    std::string s;
    for (const char* star :
         {"challengeBtn/starImage1", "challengeBtn/starImage2", "challengeBtn/starImage3"})
        s += entry.Find(star)->GetComponent<Image>()->sprite == earned ? '*' : '.';
    return s;
}

// The panel is switched on directly because the button that opens it is hidden until a level has
// been passed, and Click refuses a hidden widget.
TEST(LevelChooser, NoPassedLevelGivesNoEntries) {
    StartFixture f;
    f.LoadStart();
    f.Find("choseLevelPanel").SetActive(true);
    f.t().Step();
    EXPECT_EQ(f.Find(chooserContent).childCount(), 0u);
}

TEST(LevelChooser, EntriesShowTitlesBestTimesCombosAndStars) {
    StartFixture f;
    // The pass level and the records are stored before the start screen loads and the chooser is
    // clicked, so the entries are built from them. A pass level of 12 must give exactly 12
    // entries, those of levels 5 to 8 included, which get no record here.
    LevelManager::SetPassLevel(12);
    LevelManager::SetcurrentLevel(5);
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    // With no stored time the entry reads 16.7分, the same text that 1000 seconds gives: 1000 / 60
    // = 16.67.
    StoreRecord(1, 0, 0, 0);  // passed without a stored best time
    StoreRecord(2, 12.5f, 3, 1);
    StoreRecord(3, 30, 0, 2);
    StoreRecord(4, 45, 7, 3);
    // Levels 9 to 11 straddle the change of unit: 59.9 stays in seconds, 60 becomes 1分, and 60.6
    // is 1.01 minutes, shown as 1.0分 because it is not a whole minute.
    StoreRecord(9, 59.9f, 4, 2);
    StoreRecord(10, 60, 5, 3);
    StoreRecord(11, 60.6f, 6, 1);
    StoreRecord(12, 100, 2, 0);
    f.LoadStart();
    f.Click(StartFixture::levelBtn);
    GameObject& content = f.Find(chooserContent);
    ASSERT_EQ(content.childCount(), 12u);
    const Sprite* earned = Resources::LoadSprite("Prefabs/ShowStar");
    struct Row {
        int level;
        const char* title;
        const char* record;
        const char* stars;
    };
    // Entries stand in level order, so level n is child n - 1 and is named "n". One-digit levels
    // have a space on both sides of the number and two-digit ones have none, which keeps the
    // titles equally long in characters.
    for (Row r : {Row{1, "第 1 关", "用时:16.7分  连击:0", "..."},
                  Row{2, "第 2 关", "用时:12.5秒  连击:3", "*.."},
                  Row{3, "第 3 关", "用时:30秒  连击:0", "**."},
                  Row{4, "第 4 关", "用时:45秒  连击:7", "***"},
                  Row{9, "第 9 关", "用时:59.9秒  连击:4", "**."},
                  Row{10, "第10关", "用时:1分  连击:5", "***"},
                  Row{11, "第11关", "用时:1.0分  连击:6", "*.."},
                  Row{12, "第12关", "用时:1.7分  连击:2", "..."}}) {
        const GameObject& entry = *content.GetChild(size_t(r.level - 1));
        EXPECT_EQ(entry.name(), std::to_string(r.level));
        EXPECT_EQ(TextAt(entry, "levelText"), r.title);
        EXPECT_EQ(TextAt(entry, "maxRecordText"), r.record);
        EXPECT_EQ(Stars(entry, earned), r.stars) << r.level;
    }
    // Building the list must not change which level is current, neither the value in memory nor
    // the stored one.
    EXPECT_EQ(LevelManager::currentLevel(), 5);
    EXPECT_EQ(GameDataSaveManager::GetIntData("currentLevel", 0), 5);
}

// Records from a store made elsewhere show as no record rather than as nonsense that overruns
// the entry.
TEST(LevelChooser, ImpossibleStoredRecordsShowAsNone) {
    StartFixture f;
    LevelManager::SetPassLevel(7);
    // Times and combos are paired by index, with level 1 at index 0. Each value is judged on its
    // own: level 2 loses its time of 1e30 but keeps its combo of 2, while level 5 keeps 12.5
    // seconds and has its combo of -1 shown as 0.
    const float times[] = {-5,
                           1e30f,
                           std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(),
                           12.5f,
                           1e-30f,
                           0};
    const int combos[] = {-3, 2, 0, 0, -1, 0, 0};
    for (int level = 1; level <= 7; ++level) {
        // The time passed here is 0, so StoreRecord writes only combo and stars. The time is then
        // saved directly, because the guard in StoreRecord would skip -5, 0 and NaN, for which
        // `bestTime > 0` is false.
        StoreRecord(level, 0, combos[level - 1], 0);
        GameDataSaveManager::SaveFloatData(
            GameDataSaveManager::LevelKey(level, GameDataSaveManager::maxTimeSuffix),
            times[level - 1]);
    }
    f.LoadStart();
    f.Click(StartFixture::levelBtn);
    GameObject& content = f.Find(chooserContent);
    ASSERT_EQ(content.childCount(), 7u);
    const char* expected[] = {"用时:16.7分  连击:0", "用时:16.7分  连击:2", "用时:16.7分  连击:0",
                              "用时:16.7分  连击:0", "用时:12.5秒  连击:0", "用时:16.7分  连击:0",
                              "用时:16.7分  连击:0"};
    for (size_t i = 0; i < 7; ++i)
        EXPECT_EQ(TextAt(*content.GetChild(i), "maxRecordText"), expected[i]) << "level " << i + 1;
}

TEST(LevelChooser, MinutesRoundToOneDecimalKeepingWholeOnesWhole) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Only an exact number of minutes loses its decimal: 120 gives "2", but 119.9 is 1.998 minutes
    // and gives "2.0". 63 seconds is 1.05 minutes, halfway between two decimals, and must go up to
    // "1.1".
    for (Case c : {Case{60, "1"}, Case{60.6f, "1.0"}, Case{100, "1.7"}, Case{1000, "16.7"},
                   Case{120, "2"}, Case{63, "1.1"}, Case{119.9f, "2.0"}, Case{600, "10"}})
        EXPECT_EQ(screens::MinutesText(c.seconds), c.text) << c.seconds;
}

TEST(LevelChooser, ReopeningShowsTheSameEntriesAndAnEntryPlaysItsLevel) {
    StartFixture f;
    LevelManager::SetPassLevel(3);
    f.LoadStart();
    f.Click(StartFixture::levelBtn);
    GameObject& content = f.Find(chooserContent);
    ASSERT_EQ(content.childCount(), 3u);
    // Kept to compare addresses after reopening: the chooser has to show the same objects again,
    // not equal copies.
    const GameObject* first = content.GetChild(0);
    f.Click("choseLevelPanel/bgImage/closeBtn");
    EXPECT_FALSE(f.Shown("choseLevelPanel"));
    // activeSelf looks at the entry's own switch, so closing must turn the entries off themselves
    // and not just hide the panel above them. Reopening has to turn them on again, which is
    // checked below on the third entry.
    EXPECT_FALSE(content.GetChild(0)->activeSelf());
    f.Click(StartFixture::levelBtn);
    ASSERT_EQ(content.childCount(), 3u);
    EXPECT_EQ(content.GetChild(0), first);
    EXPECT_TRUE(content.GetChild(2)->activeSelf());
    // Entries are named after their level, so the path ending in "/2" finds level 2 by name and
    // not by index. Level 2 lies below the progress of 3, so the test can tell the chosen level
    // from the next unplayed one.
    f.Click(std::string(chooserContent) + "/2");
    for (int i = 0; i < 10 && SceneManager::GetActiveSceneBuildIndex() != scenes::levelScene; ++i)
        f.t().Step();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::levelScene);
    EXPECT_EQ(LevelManager::currentLevel(), 2);
}

TEST(LevelChooser, SixtyEntriesOpenAtTheTop) {
    StartFixture f;
    LevelManager::SetPassLevel(60);
    f.LoadStart();
    f.Click(StartFixture::levelBtn);
    EXPECT_EQ(f.Find(chooserContent).childCount(), 60u);
    auto& view = f.Get<ScrollRect>("choseLevelPanel/bgImage/kuangImage/ScrollView");
    // The normalized position is 1 at the top of the list and 0 at the bottom.
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
    // Scrolled halfway so that a reopening that rebuilt the list or reset its position would be
    // noticed.
    view.SetVerticalNormalizedPosition(0.5f);
    f.Click("choseLevelPanel/bgImage/closeBtn");
    f.Click(StartFixture::levelBtn);
    EXPECT_FLOAT_EQ(view.verticalNormalizedPosition(), 0.5f);  // the list is only shown again
}

TEST(LevelChooser, AStoredPassLevelBeyondTheTableListsTheTableOnly) {
    StartFixture f;
    // Saved under the raw key to put the largest int in the store as a foreign or damaged file
    // might. Adding one to this value would overflow, so the count of entries has to be limited by
    // the level table.
    GameDataSaveManager::SaveIntData("PassLevel", 2147483647);
    f.LoadStart();
    f.Click(StartFixture::levelBtn);
    EXPECT_EQ(f.Find(chooserContent).childCount(), size_t(LevelManager::maxLevel));
}

// What a mode entry shows: 'P' passed mark, 'O' progress (with its text), 'F' lock, '-' none.
std::string ModeMarks(StartFixture& f, std::string* progress) {
    std::string marks;
    GameObject& content = f.Find(modeContent);
    for (size_t i = 0; i < content.childCount(); ++i) {
        const GameObject& e = *content.GetChild(i);
        bool pass = e.Find("passLevelImage")->activeSelf();
        bool on = e.Find("progressImg")->activeSelf();
        bool future = e.Find("suoImage")->activeSelf();
        // Exactly one of the three marks may be on. The three bools are added up, and a sum of 0
        // or 2 gives '?', which matches no expected string.
        marks += pass + on + future != 1 ? '?' : pass ? 'P' : on ? 'O' : 'F';
        // The text is written only for an entry in progress, so the caller's initial value
        // survives when there is none. With nullptr the text is not read.
        if (on && progress) *progress = TextAt(e, "progressImg/tipText");
        // Only the mode in progress may be pressed. An entry whose button disagrees with its mark
        // adds '!', which makes the string longer than the five marks expected.
        bool pressable = e.GetComponent<Button>()->enabled();
        if (pressable != on) marks += '!';
    }
    return marks;
}

struct ModeCase {
    const char* name;
    int passLevel;
    int currentLevel;
    int firstStart, firstEnd;  // mode 1's range (the shipped 1-12 when 0)
    int secondStart;           // mode 2's first level (the shipped 13 when 0)
    const char* marks;
    const char* progress;
};

class ModeStates : public ::testing::TestWithParam<ModeCase> {};

// Modes are rated by progress, the level the start button plays, whatever level was last played.
TEST_P(ModeStates, FollowProgress) {
    const ModeCase& c = GetParam();
    StartFixture f;
    LevelManager::SetPassLevel(c.passLevel);
    f.LoadStart();
    LevelManager::SetcurrentLevel(c.currentLevel);
    // These edits change static tables in place. They do not leak into the next case, because each
    // StartFixture resets LevelManager when it boots. They must come before the click that opens
    // the panel.
    auto& modes = LevelManager::playModeAttributeDic;
    if (c.firstEnd) {
        modes.find(1)->startLevel = c.firstStart;
        modes.find(1)->endLevel = c.firstEnd;
    }
    if (c.secondStart) modes.find(2)->startLevel = c.secondStart;
    f.Click(StartFixture::modeBtn);
    // Stays as it is when ModeMarks finds no mode in progress, which is what the all-passed and
    // gap cases expect.
    std::string progress = "<none>";
    EXPECT_EQ(ModeMarks(f, &progress), c.marks);
    EXPECT_EQ(progress, c.progress);
    ASSERT_EQ(f.Find(modeContent).childCount(), 5u);
    GameObject& first = *f.Find(modeContent).GetChild(0);
    EXPECT_EQ(TextAt(first, "modelNameText"), "随机洗牌");
    EXPECT_EQ(TextAt(first, "tipLevelText"),
              c.firstEnd ? std::to_string(c.firstStart) + "-" + std::to_string(c.firstEnd) + "关"
                         : "1-12关");
}

// The percentage is the share of the mode's levels already passed, cut down and not rounded: 11 of
// 12 is 91.67 and reads 91%, 6 of 12 reads 50%, 4 of 10 reads 40%. In the gap case mode 2 starts
// at 16, so after passing 13 the next level, 14, belongs to no mode and nothing is in progress.
// The lambda turns each name into a test name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    ModePanel, ModeStates,
    ::testing::Values(
        ModeCase{"AllPassed", 60, 60, 0, 0, 0, "PPPPP", "<none>"},
        ModeCase{"AllPassedReplayingAnEarlyLevel", 60, 3, 0, 0, 0, "PPPPP", "<none>"},
        ModeCase{"FirstLevelOfAMode", 12, 13, 0, 0, 0, "POFFF", "通 关 进 度0%"},
        ModeCase{"HalfOfAModePassed", 6, 7, 0, 0, 0, "OFFFF", "通 关 进 度50%"},
        // Eleven of twelve is not done: 100 % only once the mode's last level is passed.
        ModeCase{"LastLevelOfAModeUnplayed", 11, 12, 0, 0, 0, "OFFFF", "通 关 进 度91%"},
        ModeCase{"ReplayingAnEarlyLevel", 40, 3, 0, 0, 0, "PPPOF", "通 关 进 度33%"},
        ModeCase{"ReplayingTheFirstLevel", 12, 1, 0, 0, 0, "POFFF", "通 关 进 度0%"},
        ModeCase{"FourOfOneToTen", 4, 5, 1, 10, 0, "OFFFF", "通 关 进 度40%"},
        ModeCase{"InAGapBetweenModes", 13, 14, 0, 0, 16, "PFFFF", "<none>"},
        ModeCase{"ASingleLevelMode", 0, 1, 1, 1, 0, "OFFFF", "通 关 进 度0%"}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ModePanel, OpeningAgainRestylesTheSameEntries) {
    StartFixture f;
    LevelManager::SetPassLevel(12);
    f.LoadStart();
    LevelManager::SetcurrentLevel(13);
    f.Click(StartFixture::modeBtn);
    GameObject& content = f.Find(modeContent);
    ASSERT_EQ(content.childCount(), 5u);
    const GameObject* second = content.GetChild(1);
    EXPECT_EQ(ModeMarks(f, nullptr), "POFFF");
    f.Click("modelPanel/RawImage/closeBtn");
    // Progress moves while the panel is closed. After level 12 the second mode is in progress and
    // after level 30 the third, so the marks must change on entries that are kept.
    LevelManager::SetPassLevel(30);
    f.Click(StartFixture::modeBtn);
    EXPECT_EQ(content.childCount(), 5u);
    EXPECT_EQ(content.GetChild(1), second);
    EXPECT_EQ(ModeMarks(f, nullptr), "PPOFF");
}

// After replaying level 3 from the chooser, the current mode's entry plays on where progress is.
TEST(ModePanel, TheCurrentModePlaysOnFromProgress) {
    StartFixture f;
    // With 13 passed, the next level is 14, inside the second mode, which starts at 13. The
    // current level of 3 lies in the first mode, so a result of 3 or 13 would show that the entry
    // used the last played level or the mode's start.
    LevelManager::SetPassLevel(13);
    f.LoadStart();
    LevelManager::SetcurrentLevel(3);
    f.Click(StartFixture::modeBtn);
    f.Click(*f.Find(modeContent).GetChild(1));
    for (int i = 0; i < 30 && SceneManager::GetActiveSceneBuildIndex() != scenes::levelScene; ++i)
        f.t().Step();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::levelScene);
    EXPECT_EQ(LevelManager::currentLevel(), 14);
}

// What one entry of the theme panel shows. The four flags are the own switches of the use button,
// the lock, the in-use mark and the separator.
struct ThemeEntry {
    std::string name, tip;
    bool use, lock, inUse, separator;
};

std::vector<ThemeEntry> ThemeEntries(StartFixture& f) {
    std::vector<ThemeEntry> out;
    GameObject& content = f.Find(themeContent);
    for (size_t i = 0; i < content.childCount(); ++i) {
        const GameObject& e = *content.GetChild(i);
        // Entries of a list that has been replaced can still be children while their destruction
        // is pending. Counting them would list themes twice.
        if (e.destroyPending()) continue;
        const GameObject& frame = *e.Find("themeImage/bgKuangImage");
        out.push_back({TextAt(frame, "topKuangImage/nameText"),
                       TextAt(frame, "bottomkuangImage/tipText"),
                       frame.Find("useBtn")->activeSelf(), frame.Find("lockImage")->activeSelf(),
                       frame.Find("bottomkuangImage/tipText/RawImage")->activeSelf(),
                       e.Find("Image")->activeSelf()});
    }
    return out;
}

TEST(ThemePanel, ListsThemesInUnlockOrderWithLocksTipsAndTheMarkInUse) {
    StartFixture f;
    ThemeManager::UnLockingTheme("Animal");
    ThemeManager::UnLockingTheme("National_Flag");
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    f.LoadStart();
    f.Click(StartFixture::themeBtn);
    std::vector<ThemeEntry> entries = ThemeEntries(f);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[0].name, "动物");
    EXPECT_EQ(entries[0].tip, "");
    EXPECT_TRUE(entries[0].inUse);
    // The theme in use offers no use button, an unlocked one offers it without the mark, and a
    // locked one has only the lock and the tip.
    EXPECT_FALSE(entries[0].use);
    EXPECT_EQ(entries[1].name, "国旗");
    EXPECT_TRUE(entries[1].use);
    EXPECT_FALSE(entries[1].lock);
    EXPECT_FALSE(entries[1].inUse);
    EXPECT_EQ(entries[2].name, "水果");
    EXPECT_EQ(entries[2].tip, "第 11 关 解 锁");
    EXPECT_TRUE(entries[2].lock);
    EXPECT_FALSE(entries[2].use);
    // Every entry but the last has a separator. Writing `i + 1 < size` avoids the wrap-around that
    // `size - 1` would give on an empty list.
    for (size_t i = 0; i + 1 < entries.size(); ++i) EXPECT_TRUE(entries[i].separator) << i;
    EXPECT_FALSE(entries.back().separator);
    EXPECT_FLOAT_EQ(f.Find(themeContent).GetChild(0)->localScale().x, 0.9f);
}

// Each cover carries one of its own theme's tile pictures large, locked themes' too: ten
// different pictures, each from the folder of the cover under it.
TEST(ThemePanel, EveryCoverShowsALeadPictureOfItsOwnTheme) {
    StartFixture f;
    ThemeManager::UnLockingTheme("Animal");
    f.LoadStart();
    f.Click(StartFixture::themeBtn);
    GameObject& content = f.Find(themeContent);
    std::set<std::filesystem::path> leads;
    for (size_t i = 0; i < content.childCount(); ++i) {
        const GameObject& e = *content.GetChild(i);
        if (e.destroyPending()) continue;
        const Sprite* cover = e.Find("themeImage")->GetComponent<Image>()->sprite;
        const Image* lead = e.Find("themeImage/leadImage")->GetComponent<Image>();
        ASSERT_TRUE(cover && lead->sprite) << i;
        EXPECT_TRUE(lead->enabled()) << i;
        // Cover and lead picture must come from the same folder, which ties the picture to its
        // theme. The two checks on the file stem then rule out the cover itself and a file named
        // "theme" being used as the lead.
        EXPECT_EQ(lead->sprite->file.parent_path(), cover->file.parent_path()) << i;
        std::string stem = lead->sprite->file.stem().string();
        EXPECT_NE(stem, "theme") << i;
        EXPECT_NE(stem, cover->file.stem().string()) << i;
        leads.insert(lead->sprite->file);
    }
    // The set drops duplicates, so a size of 10 also proves that no two themes share a lead
    // picture.
    EXPECT_EQ(leads.size(), 10u);
}

TEST(ThemePanel, TipsNameTheLevelBeforeTheLastUnlockingRecord) {
    StartFixture f;
    f.LoadStart();
    // The list of themes is made; now level 11 names the fruit theme and no level the toys.
    for (LevelAttribute& r : LevelManager::levelList) {
        if (r.level == 11) {
            r.autoUnlockTheme = 1;
            r.unlockThemeName = "Fruit";
            r.themeName = "鲜果";
        }
        // Level 12 is switched off so that level 11 is the last record that unlocks the fruit
        // theme: 11 - 1 = 10 in the tip, where the unchanged table gives 11. With its records off,
        // the toy theme has no unlocking level and its tip falls back to 0.
        if (r.level == 12 || r.unlockThemeName == "Toy") r.autoUnlockTheme = 0;
    }
    f.Click(StartFixture::themeBtn);
    std::vector<ThemeEntry> entries = ThemeEntries(f);
    ASSERT_EQ(entries.size(), 10u);
    EXPECT_EQ(entries[2].tip, "第 10 关 解 锁");
    EXPECT_EQ(entries[2].name, "鲜果");
    EXPECT_EQ(entries[7].tip, "第 0 关 解 锁");
    EXPECT_EQ(entries[7].name, "主题");  // the template's text stays
}

TEST(ThemePanel, UseMovesTheMarkAndClosingRefreshesTheStartPicture) {
    StartFixture f;
    ThemeManager::UnLockingTheme("Animal");
    ThemeManager::UnLockingTheme("National_Flag");
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    f.LoadStart();
    f.Click(StartFixture::themeBtn);
    // Goes through the overload of Click that takes an object, since the entry is picked by its
    // position in the list.
    f.Click(*f.Find(themeContent).GetChild(1)->Find("themeImage/bgKuangImage/useBtn"));
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::National_Flag);
    std::vector<ThemeEntry> entries = ThemeEntries(f);
    ASSERT_EQ(entries.size(), 10u);
    // childCount includes entries waiting to be destroyed, which ThemeEntries skips, so this
    // checks that they are really removed.
    EXPECT_EQ(f.Find(themeContent).childCount(), 10u);  // the old list is gone
    EXPECT_TRUE(entries[0].use);
    EXPECT_FALSE(entries[0].inUse);
    EXPECT_TRUE(entries[1].inUse);
    EXPECT_FALSE(entries[1].use);
    // While the panel is open the start screen keeps its old picture, although the theme has
    // already changed. Both the backdrop and the lead picture are replaced only on closing.
    EXPECT_NE(f.Get<RawImage>(StartFixture::centerThemeBtn).texture,
              Resources::LoadTexture("National_Flag/National_Flag"));
    const std::string lead = std::string(StartFixture::centerThemeBtn) + "/leadImage";
    EXPECT_EQ(f.Get<Image>(lead).sprite, Resources::LoadSprite("Animal/huli"));
    f.Click("themePanel/RawImage/closeBtn");
    EXPECT_FALSE(f.Shown("themePanel"));
    EXPECT_EQ(f.Get<RawImage>(StartFixture::centerThemeBtn).texture,
              Resources::LoadTexture("National_Flag/National_Flag"));
    EXPECT_EQ(f.Get<Image>(lead).sprite, Resources::LoadSprite("National_Flag/China"));
    // Closing this panel empties its list, unlike the chooser, which keeps its entries for the
    // next opening.
    EXPECT_EQ(f.Find(themeContent).childCount(), 0u);
}

// A finger that lands on a list where no button is (a picture, a frame, the gap between two
// entries) still drags the list: only a press on a button waits to see if it is a tap.
struct ListDrag {
    const char* name;
    const char* opener;
    const char* view;
    const char* content;
    const char* grab;  // under the second entry; empty: the gap above it
};

class ListsDrag : public ::testing::TestWithParam<ListDrag> {};

TEST_P(ListsDrag, FromAnywhereOnTheList) {
    const ListDrag& c = GetParam();
    StartFixture f;
    // Sixty passed levels make the chooser longer than its view, so there is something to drag.
    LevelManager::SetPassLevel(60);
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    f.LoadStart();
    f.Click(c.opener);
    auto& view = f.Get<ScrollRect>(c.view);
    ASSERT_FLOAT_EQ(view.verticalNormalizedPosition(), 1);
    GameObject& second = *f.Find(c.content).GetChild(1);
    // `*c.grab` reads the first character, which is the terminator for an empty string. In that
    // case the second entry itself is used to find the gap.
    GameObject& spot = *c.grab ? *second.Find(c.grab) : second;
    Rect r = spot.GetComponent<RectTransform>()->CanvasRect();
    // Canvas y grows upwards, so r.y + r.h is the entry's top edge and 6 units more lands in the
    // gap above it. With a grab path the finger goes down in the middle of that widget.
    Vector2 from =
        *c.grab ? Vector2{r.x + r.w / 2, r.y + r.h / 2} : Vector2{r.x + r.w / 2, r.y + r.h + 6};
    // The finger moves up 400 canvas units in 20 steps of 20, which pulls the list towards its end
    // and lowers the position from 1. The two seconds after it let the movement settle, so a list
    // that merely springs back to the top fails the check.
    f.Swipe(from, {0, 400});
    f.t().Run(2);
    EXPECT_LT(view.verticalNormalizedPosition(), 0.99f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(StartLists, ListsDrag,
                         ::testing::Values(ListDrag{"ThemePicture", StartFixture::themeBtn,
                                                    "themePanel/RawImage/ScrollView", themeContent,
                                                    "themeImage"},
                                           ListDrag{"ThemeFrame", StartFixture::themeBtn,
                                                    "themePanel/RawImage/ScrollView", themeContent,
                                                    "themeImage/bgKuangImage/lockImage"},
                                           ListDrag{"ChooserGap", StartFixture::levelBtn,
                                                    "choseLevelPanel/bgImage/kuangImage/ScrollView",
                                                    chooserContent, ""}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
