// The result panels through the real scene: stars, times, records, the loss hint, the banner's
// place, and the theme-unlock panel reached from each button.
#include <gtest/gtest.h>

#include "LevelScreenFixture.h"
#include "data/NewsFlags.h"
#include "data/ThemeManager.h"
#include "play/GameTimeManager.h"

namespace {

// Ends the level as won without playing it. Setting the over flag shows the result panel within
// the call, so the time and the outcome must be in place first; callers check the panel without
// stepping a frame.
void Win(float used) {
    GameTimeManager::useTime = used;
    GameManager::SetisSucess(true);
    GameManager::SetisOver(true);
}

// The same order as in Win: the outcome first, then the flag that opens the panel. No used time is
// set, as a lost level does not show one.
void Lose() {
    GameManager::SetisSucess(false);
    GameManager::SetisOver(true);
}

// Tests compare the returned pointer with a loaded sprite, which works as long as loading one path
// twice gives the same object. The index runs from 0 to 2.
const Sprite* StarSprite(UIManager& ui, size_t i) {
    return ui.starParent->GetChild(i)->GetComponent<Image>()->sprite;
}

class StarsShown : public ::testing::TestWithParam<int> {};

TEST_P(StarsShown, AreTheLastRatingOfTheLevelAndPopInOneAfterAnother) {
    int stars = GetParam();
    LevelScreenFixture f;
    f.Load(5);
    // The key is the level's number followed by "currentStar". Level 4 is the one just passed,
    // while the loaded level 5 is already the current one, and showing the panel must not change
    // that.
    GameDataSaveManager::SaveIntData("4currentStar", stars);
    UIManager& ui = f.ui();
    ui.PassCurrentLevelShowPanel(4);
    EXPECT_EQ(LevelManager::currentLevel(), 5);
    const Sprite* earned = Resources::LoadSprite("Prefabs/ShowStar");
    const Sprite* hidden = Resources::LoadSprite("Prefabs/HiddenStar");
    ASSERT_NE(earned, nullptr);
    ASSERT_NE(hidden, nullptr);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(StarSprite(ui, i), int(i) < stars ? earned : hidden) << "star " << i;
    // Half a second in, the first star is larger than the third because it started its pop
    // earlier. Only a rating of three is checked for this.
    if (stars == 3) {
        f.t.Run(0.5f);
        EXPECT_GT(ui.starParent->GetChild(0)->localScale().x,
                  ui.starParent->GetChild(2)->localScale().x);
    }
    // Two seconds in all; by then earned and hidden stars alike rest at full size.
    f.t.Run(1.5f);
    for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(ui.starParent->GetChild(i)->localScale().x, 1, 1e-3);
}
INSTANTIATE_TEST_SUITE_P(LevelResults, StarsShown, ::testing::Values(0, 1, 2, 3));

TEST(LevelResults, AWinShowsTimeComboAndBestTimeAndANewRecordItsBanner) {
    LevelScreenFixture f;
    f.Load(5);
    GameDataSaveManager::SaveIntData("5MaxCombo", 4);
    // Must exist before Win, as the lines counted below are logged while the win is handled. A
    // count of exactly 1 also catches a win that is handled twice.
    LogCapture log;
    Win(23.44f);
    UIManager& ui = f.ui();
    EXPECT_TRUE(f.Shown(ui.settIementPanel));
    // Times show one decimal, so 23.44 becomes 23.4.
    EXPECT_EQ(ui.timeText->text(), "用时：23.4秒");
    EXPECT_EQ(ui.comboMaxNumText->text(), "连击：x4");
    EXPECT_EQ(ui.tipImage->sprite, ui.newRecordSprite);
    EXPECT_FALSE(f.Shown(ui.bestText));
    EXPECT_FALSE(f.Shown(ui.comboMaxNumGoldText));
    EXPECT_TRUE(GameManager::isNewRecord());
    EXPECT_TRUE(f.Shown(ui.nextBtn));
    EXPECT_TRUE(f.Shown(ui.effect));
    EXPECT_EQ(log.Count("LevelManager.levelDic.Count60"), 1);
    // The win has already moved the current level from 5 to 6, which is why level 5 is loaded
    // again for the second run.
    EXPECT_EQ(log.Count("LevelManager.currentLevel6"), 1);
    EXPECT_EQ(log.Count("本关最佳纪录：23.4秒"), 1);

    // Cleared by hand so that the last check sees what the second win did and not what the first
    // one left behind.
    GameManager::SetisNewRecord(false);
    f.Load(5);
    // 30 seconds is slower than the stored 23.4, so the ordinary banner appears and the old record
    // stays.
    Win(30);
    EXPECT_EQ(f.ui().tipImage->sprite, f.ui().sucessSprite);
    EXPECT_TRUE(f.Shown(f.ui().bestText));
    EXPECT_EQ(f.ui().bestText->text(), "本关最佳纪录：23.4秒");
    EXPECT_FALSE(GameManager::isNewRecord());
}

TEST(LevelResults, TheLastLevelShowsItsOwnBestTimeAndNextPlaysItAgain) {
    LevelScreenFixture f;
    // The number of the last level is known only after some level has loaded, so maxLevel is read
    // after this line.
    f.Load(2);  // the table gives the last level
    int last = LevelManager::maxLevel;
    f.Load(last);
    Win(40);
    f.Load(last);
    Win(50);
    // There is no level to move on to, so the current level stays put and its own record of 40
    // seconds is shown, not that of a level before it.
    EXPECT_EQ(LevelManager::currentLevel(), last);
    EXPECT_EQ(f.ui().bestText->text(), "本关最佳纪录：40秒");
    ASSERT_TRUE(f.Press(f.ui().nextBtn));
    EXPECT_EQ(f.t.engine().activeSceneIndex(), scenes::levelScene);
    EXPECT_FALSE(GameManager::isOver());
    EXPECT_EQ(LevelManager::currentLevel(), last);
}

// The button that leaves the result panel; again and next are held up by the unlock panel, home is
// not.
enum class Leave { again, next, home };
class UnlockPanel : public ::testing::TestWithParam<Leave> {};

// Level 6 unlocks the flags; winning level 5 leads there.
TEST_P(UnlockPanel, ComesBeforeTheLevelThatUnlocksATheme) {
    LevelScreenFixture f;
    f.Load(5);
    // This call answers true once the theme is unlocked, so false here means that it is still
    // closed.
    ASSERT_FALSE(ThemeManager::ThemeIsLocked("National_Flag"));
    Win(20);
    UIManager& ui = f.ui();
    Button* button = GetParam() == Leave::again  ? ui.againBtn
                     : GetParam() == Leave::next ? ui.nextBtn
                                                 : ui.homeBtn;
    int sounds = f.Plays("soundAudio");
    ASSERT_TRUE(f.Press(button));
    // The unlock is stored as soon as the button is pressed, before the player chooses whether to
    // use the theme.
    EXPECT_TRUE(ThemeManager::ThemeIsLocked("National_Flag"));  // stored as unlocked
    EXPECT_TRUE(GameManager::isNewTheme());
    if (GetParam() == Leave::home) {
        EXPECT_EQ(f.t.engine().activeSceneIndex(), scenes::startScene);
        return;
    }
    ASSERT_TRUE(f.Shown(ui.unlockThemePanel));
    EXPECT_FALSE(f.Shown(ui.settIementPanel));
    EXPECT_EQ(ui.tipUnlockThemeName->text(), "国旗");
    ASSERT_NE(ui.unlockThemeImage->sprite, nullptr);
    EXPECT_EQ(ui.unlockThemeImage->sprite->path, "National_Flag/National_Flag");
    // Over the cover, the theme's lead picture.
    const Image* lead = ui.unlockThemeImage->gameObject().Find("leadImage")->GetComponent<Image>();
    ASSERT_NE(lead->sprite, nullptr);
    EXPECT_EQ(lead->sprite->path, "National_Flag/China");
    EXPECT_EQ(f.Plays("soundAudio"), sounds + 1);
    ASSERT_TRUE(f.Press(ui.useUnlockThemeBtn));
    // Winning made 6 the current level, so "again" has to come back to 5 after the detour through
    // the panel, while "next" stays at 6.
    EXPECT_EQ(LevelManager::currentLevel(), GetParam() == Leave::again ? 5 : 6);
    EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::National_Flag);
    EXPECT_FALSE(GameManager::isOver());  // a new run of the level scene
}
INSTANTIATE_TEST_SUITE_P(LevelResults, UnlockPanel,
                         ::testing::Values(Leave::again, Leave::next, Leave::home));

TEST(LevelResults, KeepingTheOldThemeLeavesItCurrent) {
    LevelScreenFixture f;
    f.Load(5);
    ThemeType before = ThemeManager::CurrentTheme();
    Win(20);
    ASSERT_TRUE(f.Press(f.ui().nextBtn));
    // Declining the theme still goes on to level 6; only the choice of theme differs from
    // accepting.
    ASSERT_TRUE(f.Press(f.ui().noUseUnlockThemeBtn));
    EXPECT_EQ(LevelManager::currentLevel(), 6);
    EXPECT_EQ(ThemeManager::CurrentTheme(), before);
}

TEST(LevelResults, TheHintComesOnTheThirdAndSixthLossOnly) {
    LevelScreenFixture f;
    // These counters are static and outlast a scene, so losses from an earlier test would shift
    // the losses on which the hint appears.
    GameFailedNum::faildLevel = GameFailedNum::faildNumer = 0;
    std::vector<bool> hints;
    for (int i = 0; i < 6; ++i) {
        f.Load(4);
        Lose();
        // Fetched again on each round, because loading the level builds a new screen.
        UIManager& ui = f.ui();
        ASSERT_TRUE(f.Shown(ui.settIementPanel));
        EXPECT_EQ(ui.tipImage->sprite, ui.faildSprite);
        EXPECT_FALSE(f.Shown(ui.nextBtn));
        EXPECT_FALSE(f.Shown(ui.starParent));
        EXPECT_FALSE(f.Shown(ui.timeText));
        EXPECT_TRUE(f.Shown(ui.againBtn));
        hints.push_back(f.Shown(ui.failedText));
        if (hints.back()) {
            EXPECT_EQ(ui.failedText->text(), "小提示：回到主页换个主题试试哦！");
        }
    }
    // The counter goes on across reloads of the same level, and the hint shows on losses 3 and 6
    // but not on those between.
    EXPECT_EQ(hints, (std::vector<bool>{false, false, true, false, false, true}));
    ASSERT_TRUE(f.Press(f.ui().againBtn));
    EXPECT_EQ(LevelManager::currentLevel(), 4);
    EXPECT_FALSE(GameManager::isOver());
}

TEST(LevelResults, TheLostBannerSitsOneUnitLowerUntilTheScreenGoesAway) {
    LevelScreenFixture f;
    f.Load(4);
    UIManager& ui = f.ui();
    Vector3 home = ui.tipImagePos;
    Lose();
    // One world unit, converted to canvas units, below the place the banner had before the loss.
    EXPECT_FLOAT_EQ(ui.tipImage->gameObject().position().y,
                    home.y - UIManager::canvasUnitsPerWorldUnit);
    // Showing the win panel must put the banner back, or it would stay low after an earlier loss.
    ui.PassCurrentLevelShowPanel(4);
    EXPECT_FLOAT_EQ(ui.tipImage->gameObject().position().y, home.y);
    ui.FaildCurrentLevel(false);
    // Switching the screen object off is the second way back to the banner's place, checked after
    // lowering it once more.
    ui.gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(ui.tipImage->gameObject().position().y, home.y);
}

// A player who double-taps "again" or "next" sends the second tap into the new level, onto a tile
// that lies under the button: it must not pick the tile and start the clock unseen. A tap of its
// own a moment later plays as always.
struct Echo {
    // Also names the test case through the generator below, so it may hold only letters, digits
    // and underscores.
    const char* name;
    bool win;
    float gap;  // seconds from the first tap's release to the second press
    // Whether the second tap should select a tile and start the clock.
    bool picks;
};

class DoubleTapLeavingAPanel : public ::testing::TestWithParam<Echo> {};

TEST_P(DoubleTapLeavingAPanel, TheSecondTapDoesNotPickATileOfTheNewLevel) {
    const Echo& c = GetParam();
    LevelScreenFixture f;
    f.Load(49);  // a full board: a tile lies under every button of the panel
    c.win ? Win(20) : Lose();
    Button* button = c.win ? f.ui().nextBtn : f.ui().againBtn;
    f.SettlePanels();
    Rect r = button->GetComponent<RectTransform>()->CanvasRect();
    // Worked out before the first tap, because the button goes away with the old scene while the
    // point on the window stays valid.
    Vector2 at = Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    f.t.backend().Tap(at);
    f.t.Step(2);
    ASSERT_FALSE(GameManager::isOver()) << "a new run of the level";
    f.t.Run(c.gap);
    Camera* cam = Object::Find("GameCamera")->GetComponent<Camera>();
    // Without a tile at this point the cases that expect no pick would pass for the wrong reason.
    ASSERT_NE(Picking::Raycast(*cam, at), nullptr) << "a tile under the button";
    f.t.backend().Tap(at);
    f.t.Step(2);
    EXPECT_EQ(GameTimeManager::isFirstDown, c.picks) << c.name;
    EXPECT_EQ(f.judge().isSelect, c.picks) << c.name;
}
// Gaps of 0.1 and 0.15 s count as the tail of a double tap; 0.6 s is a tap of its own and must
// play.
INSTANTIATE_TEST_SUITE_P(LevelResults, DoubleTapLeavingAPanel,
                         ::testing::Values(Echo{"DoubleTapOnNext", true, 0.1f, false},
                                           Echo{"DoubleTapOnAgain", false, 0.15f, false},
                                           Echo{"LaterTap", false, 0.6f, true}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
