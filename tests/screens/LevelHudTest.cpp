// The level HUD through the real scene: clock and countdown, gold, combo label, pause overlay,
// help panel, focus loss and the back key.
#include <gtest/gtest.h>

#include <vector>

#include "LevelScreenFixture.h"
#include "audio/VoiceManager.h"
#include "engine/Time.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"

namespace {

// What the clock label shows, and when the countdown ticked and pulsed, over a run of frames.
struct Countdown {
    // A text enters only when it differs from the last entry, so a label that stands for sixty
    // frames gives one entry.
    std::vector<std::string> labels;  // each new text, in order
    int ticks = 0;
    int pulses = 0;
};

// Steps up to seconds * 60 frames, so 54 gives 3240, and records label, ticks and pulses as it
// goes. A second call starts with fresh lists, so its first entry may repeat the text that ended
// the call before.
Countdown Watch(LevelScreenFixture& f, float seconds) {
    Countdown c;
    Text* label = f.ui().levelTimeText;
    int plays = f.Plays("countdownAudio");
    bool growing = false;
    // The game-over check runs before the step, so the frame that ends the level is still
    // recorded; that is how "0秒" gets into the list.
    for (int i = 0; i < int(seconds * 60) && !GameManager::isOver(); ++i) {
        f.t.Step();
        if (c.labels.empty() || c.labels.back() != label->text()) c.labels.push_back(label->text());
        float scale = label->gameObject().localScale().x;
        // Counts only the frame where the scale first passes 1.01, so a pulse that lasts many
        // frames adds one. The margin above 1 keeps rounding at rest from counting.
        if (scale > 1.01f && !growing) ++c.pulses;
        growing = scale > 1.01f;
    }
    // Plays counts from the start of the audio log, hence the difference from the count taken
    // before the loop.
    c.ticks = f.Plays("countdownAudio") - plays;
    return c;
}

TEST(LevelHud, ALevelWithoutTimeShowsNoClockAndNeverCountsDown) {
    LevelScreenFixture f;
    f.Load(2, [](LevelAttribute& r) { r.time = -1; });
    // The first tap on a tile starts a level's clock; without it the zero counts below would prove
    // nothing.
    f.Tap(*f.board().itemObjects.front());
    EXPECT_FALSE(f.Shown(f.ui().levelTimeSlider));
    EXPECT_FALSE(f.ui().levelTimeText->enabled());
    Countdown c = Watch(f, 70);
    EXPECT_EQ(c.ticks, 0);
    EXPECT_EQ(c.pulses, 0);
}

TEST(LevelHud, ASixtySecondClockCountsDownTheLastFiveSecondsOnceEach) {
    LevelScreenFixture f;
    f.Load(12, [](LevelAttribute& r) { r.time = 60; });
    EXPECT_EQ(f.ui().levelTimeText->text(), "60秒");
    EXPECT_EQ(f.ui().levelNumText->text(), "12");
    f.Tap(*f.board().itemObjects.front());
    // 54 of the 60 seconds leave 6, the last moment before the countdown may tick.
    Countdown early = Watch(f, 54);
    EXPECT_EQ(early.ticks, 0);
    EXPECT_EQ(early.labels.back(), "6秒");
    // Asks for 7 seconds with 6 left; Watch stops by itself when the clock runs out and the level
    // is over.
    Countdown end = Watch(f, 7);
    EXPECT_EQ(end.labels,
              (std::vector<std::string>{"6秒", "5秒", "4秒", "3秒", "2秒", "1秒", "0秒"}));
    // Seven texts but five ticks: "6秒" was already up when the watch began, and the early run
    // showed it passes without a tick.
    EXPECT_EQ(end.ticks, 5);
    EXPECT_EQ(end.pulses, 5);
    EXPECT_TRUE(GameManager::isOver());
    EXPECT_FALSE(GameManager::isSucess());
}

// Here the slider takes fractions, so its value can change on each frame while the shown second
// stays. Ticks and pulses must follow the shown second, or they would far exceed five.
TEST(LevelHud, AFractionalClockCountsDownOncePerSecondShown) {
    LevelScreenFixture f;
    f.Load(12, [](LevelAttribute& r) {
        r.time = 20;
        r.playMode = 4;
    });
    EXPECT_FALSE(f.ui().levelTimeSlider->wholeNumbers);
    f.Tap(*f.board().itemObjects.front());
    Countdown c = Watch(f, 21);
    EXPECT_EQ(c.ticks, 5);
    EXPECT_EQ(c.pulses, 5);
}

// Balances up to 10000 print as plain digits. Above that the label shows the balance divided by
// 10000 with a "w" and no trailing zeros: 123456 gives "12.3456w", 20000 gives "2w".
struct GoldCase {
    int gold;
    const char* text;
};
class GoldText : public ::testing::TestWithParam<GoldCase> {};

TEST_P(GoldText, FollowsTheBalance) {
    LevelScreenFixture f;
    f.Load(3);
    // No frame runs between the setter and the check, so the label must have changed by the time
    // the setter returns.
    GoldManager::SetcurrentGoldCoins(GetParam().gold);
    EXPECT_EQ(f.ui().goldText->text(), GetParam().text);
    EXPECT_FALSE(f.Shown(f.ui().goldCoins));
}
// 10000 and 10001 stand on the two sides of the switch to the short form.
INSTANTIATE_TEST_SUITE_P(LevelHud, GoldText,
                         ::testing::Values(GoldCase{10000, "10000"}, GoldCase{10001, "1.0001w"},
                                           GoldCase{20000, "2w"}, GoldCase{123456, "12.3456w"}));

struct Switches {
    bool music, sound;
};
class PauseTwice : public ::testing::TestWithParam<Switches> {};

TEST_P(PauseTwice, ReturnsToTheLevelWithSoundAsTheSwitchesSay) {
    LevelScreenFixture f;
    // The stored value is 0 for on and -1 for off. Both are saved before Load so that the level
    // opens with them.
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, GetParam().music ? 0 : -1);
    VoiceManager::SaveVoice(VoiceManager::VoiceType::sound, GetParam().sound ? 0 : -1);
    f.Load(3);
    f.Tap(*f.board().itemObjects.front());
    UIManager& ui = f.ui();
    // Each button is named for what pressing it does: the "on" button shows only while the music
    // is off, and the "off" button can be pressed only while it is on.
    EXPECT_EQ(ui.musicOnBtn->gameObject().activeSelf(), !GetParam().music);
    EXPECT_EQ(ui.musicOffBtn->interactable, GetParam().music);
    EXPECT_EQ(ui.soundOnBtn->gameObject().activeSelf(), !GetParam().sound);
    ASSERT_TRUE(f.Press(ui.pauseBtn));
    EXPECT_TRUE(f.Shown(ui.settingPanelNew));
    EXPECT_TRUE(GameManager::isPause());
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(f.Playing("musicAudio"));
    // Two seconds of frames must leave the clock exactly where it was, so the comparison allows no
    // tolerance.
    float clock = GameTimeManager::levelTime;
    f.t.Run(2);
    EXPECT_EQ(GameTimeManager::levelTime, clock);
    // The same button closes the overlay. Press first waits for the panel to finish opening, as it
    // would ignore the tap before that.
    ASSERT_TRUE(f.Press(ui.pauseBtn));
    EXPECT_FALSE(f.Shown(ui.settingPanelNew));
    EXPECT_FALSE(GameManager::isPause());
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(f.Playing("musicAudio"), GetParam().music);
}
INSTANTIATE_TEST_SUITE_P(LevelHud, PauseTwice,
                         ::testing::Values(Switches{true, true}, Switches{false, true},
                                           Switches{true, false}, Switches{false, false}));

TEST(LevelHud, TheOverlaySwitchesStoreTheirSettingAndFlip) {
    LevelScreenFixture f;
    f.Load(3);
    UIManager& ui = f.ui();
    ASSERT_TRUE(f.Press(ui.pauseBtn));
    ASSERT_TRUE(f.Press(ui.musicOffBtn));
    EXPECT_FALSE(VoiceManager::onMusic());
    EXPECT_TRUE(f.Shown(ui.musicOnBtn));
    // The "off" button stays in place but goes dead, while the "on" button appears.
    EXPECT_FALSE(ui.musicOffBtn->interactable);
    ASSERT_TRUE(f.Press(ui.soundOffBtn));
    EXPECT_FALSE(VoiceManager::onSound());
    ASSERT_TRUE(f.Press(ui.musicOnBtn));
    EXPECT_TRUE(VoiceManager::onMusic());
    EXPECT_FALSE(f.Shown(ui.musicOnBtn));
    EXPECT_FALSE(f.Playing("musicAudio"));  // still paused until the overlay closes
    // Closing ends the pause, and the music resumes because it was switched on again inside the
    // overlay; the sound switch is left off.
    ASSERT_TRUE(f.Press(ui.settingNewCloseBtn));
    EXPECT_FALSE(GameManager::isPause());
    EXPECT_TRUE(f.Playing("musicAudio"));
}

TEST(LevelHud, AFirstRunOpensPausedOnTheHelpPanelAndClosingItPlays) {
    // No gold together with level 1 is what counts as a first run; the fixture's default of 100
    // gold would keep the panel away.
    LevelScreenFixture f(0);
    f.Load(1);
    UIManager& ui = f.ui();
    EXPECT_TRUE(f.Shown(ui.helpPanel));
    EXPECT_TRUE(GameManager::isPause());
    EXPECT_FALSE(f.Playing("musicAudio"));
    ASSERT_TRUE(f.Press(ui.hlepCloseBtn));
    EXPECT_FALSE(f.Shown(ui.helpPanel));
    EXPECT_FALSE(GameManager::isPause());
    EXPECT_TRUE(f.Playing("musicAudio"));
}

// Quick taps that started the level must not close its help unseen.
TEST(LevelHud, TapsOnTheHelpPanelWhileItOpensAreTakenWithoutClosingIt) {
    LevelScreenFixture f(0);
    f.Load(1);
    UIManager& ui = f.ui();
    ASSERT_TRUE(f.Shown(ui.helpPanel));
    Rect r = ui.hlepCloseBtn->GetComponent<RectTransform>()->CanvasRect();
    // Taps through the backend because Press would wait for the panel to open, and the point is a
    // tap that comes too early.
    f.t.backend().Tap(Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
    f.t.Step(2);
    EXPECT_TRUE(f.Shown(ui.helpPanel));
    EXPECT_TRUE(GameManager::isPause());
    ASSERT_TRUE(f.Press(ui.hlepCloseBtn));  // once it has opened, the same tap closes it
    EXPECT_FALSE(f.Shown(ui.helpPanel));
}

// A double tap on "continue" closes the overlay with its first half; the second must not pick the
// tile under the button and start the clock.
TEST(LevelHud, ADoubleTapOnContinueDoesNotPickTheTileUnderIt) {
    LevelScreenFixture f;
    f.Load(49);  // a full board
    UIManager& ui = f.ui();
    ASSERT_TRUE(f.Press(ui.pauseBtn));
    // The first tap has to close the overlay, so the panel must be fully open before it.
    f.SettlePanels();
    Rect r = ui.settingNewCloseBtn->GetComponent<RectTransform>()->CanvasRect();
    // Three tenths across the button rather than its middle; the raycast below checks that a tile
    // really lies under that point, else the test would pass with nothing to pick.
    Vector2 at = Screen::CanvasToScreen({r.x + r.w * 0.3f, r.y + r.h / 2});
    Camera* cam = Object::Find("GameCamera")->GetComponent<Camera>();
    ASSERT_NE(Picking::Raycast(*cam, at), nullptr) << "a tile under the button";
    f.t.backend().Tap(at);
    f.t.Step(2);
    ASSERT_FALSE(f.Shown(ui.settingPanelNew));
    f.t.Run(0.1f);
    f.t.backend().Tap(at);
    f.t.Step(2);
    EXPECT_FALSE(GameTimeManager::isFirstDown);
    EXPECT_FALSE(f.judge().isSelect);
}

TEST(LevelHud, HelpIsOnlyForTheFirstLevelBeforeAnyGold) {
    // Each pair breaks one of the two conditions: level 1 with 10 gold, then level 2 with none.
    for (auto [level, gold] : {std::pair{1, 10}, std::pair{2, 0}}) {
        LevelScreenFixture f(gold);
        f.Load(level);
        EXPECT_FALSE(f.Shown(f.ui().helpPanel)) << level << " " << gold;
        EXPECT_FALSE(GameManager::isPause());
    }
}

TEST(LevelHud, HomeFromTheOverlayLeavesWithThePauseFlagSet) {
    LevelScreenFixture f;
    f.Load(3);
    ASSERT_TRUE(f.Press(f.ui().pauseBtn));
    ASSERT_TRUE(f.Press(f.ui().settingNewHomeBtn));
    EXPECT_EQ(f.t.engine().activeSceneIndex(), scenes::startScene);
    // The flag is read through a static call, so its value outlives the level's scene and can be
    // checked after leaving it.
    EXPECT_TRUE(GameManager::isPause());
}

TEST(LevelHud, ASecondComboWithinTheRiseStartsItAgainFromBelow) {
    LevelScreenFixture f;
    f.Load(3);
    UIManager& ui = f.ui();
    // The rise moves and hides the text's parent object, so the checks look at that and not at the
    // text itself.
    GameObject* label = ui.comboText->gameObject().parent();
    Vector3 rest = ui.comboTestPos;
    EXPECT_FALSE(label->activeSelf());
    ComboManager& combo = *ComboManager::Instance();
    // State and count are set by hand; SetComboText reads them from the manager when it is called.
    combo.comboState = ComboState::sucess;
    combo.comboNum = 2;
    ui.SetComboText();
    EXPECT_EQ(ui.comboText->text(), " x2");
    f.t.Run(0.5f);
    float risen = label->localPosition().y;
    EXPECT_GT(risen, rest.y - 500);
    combo.comboNum = 3;
    ui.SetComboText();
    EXPECT_EQ(ui.comboText->text(), " x3");
    EXPECT_TRUE(label->activeSelf());
    // The restart takes effect inside the call, before another frame: the label is back 500 units
    // below its rest position.
    EXPECT_FLOAT_EQ(label->localPosition().y, rest.y - 500);
    f.t.Run(0.5f);
    EXPECT_TRUE(label->activeSelf());  // the first rise's end no longer hides it
    // By now 0.9 s have passed since the second start, and the label is hidden and back at rest.
    // At the check before, the first start was 1.0 s old and the second only 0.5 s.
    f.t.Run(0.4f);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_FLOAT_EQ(label->localPosition().y, rest.y);
    combo.comboState = ComboState::faild;
    ui.SetComboText();
    EXPECT_EQ(ui.comboText->text(), "连击失败");
}

// Played through taps and frames: a chain that counted combos says so when a late pair breaks it;
// a chain of one pair, which counted nothing, breaks silently.
TEST(LevelHud, AChainBreakingAfterCountedCombosSaysSoAndAChainOfOnePairDoesNot) {
    struct Case {
        int quickPairs;
        bool told;
    };
    for (Case c : {Case{3, true}, Case{1, false}}) {
        SCOPED_TRACE(c.quickPairs);
        LevelScreenFixture f;
        f.Load(3);
        GameObject* label = f.ui().comboText->gameObject().parent();
        for (int i = 0; i < c.quickPairs; ++i) f.RemoveAPair();
        // The first pair only opens the chain, so three quick pairs count 2 combos and one pair
        // counts 0.
        EXPECT_EQ(ComboManager::Instance()->ComboNum(), c.quickPairs - 1);
        f.t.Run(1);  // the last combo's label has risen and gone
        ASSERT_FALSE(label->activeSelf());
        // Emptied so that a text written by the break can be told from one left by an earlier
        // combo.
        f.ui().comboText->SetText("");
        // A pair whose second tap comes 3.5 s after its first is late whatever the chain.
        auto [a, b] = f.LinkablePair();
        ASSERT_NE(a, nullptr);
        f.Tap(*a);
        f.t.Run(3.5f);
        f.Tap(*b);
        EXPECT_EQ(label->activeSelf(), c.told);
        EXPECT_EQ(f.ui().comboText->text(), c.told ? "连击失败" : "");
        EXPECT_EQ(ComboManager::Instance()->ComboNum(), 0);
    }
}

TEST(LevelHud, LosingTheFocusOpensTheOverlayAndItStaysOpen) {
    LevelScreenFixture f;
    f.Load(3);
    f.Tap(*f.board().itemObjects.front());
    f.t.backend().LoseFocus();
    f.t.Step();
    EXPECT_TRUE(f.Shown(f.ui().settingPanelNew));
    EXPECT_TRUE(GameManager::isPause());
    // Getting the focus back must not resume play; the overlay waits for the player.
    f.t.backend().GainFocus();
    f.t.Step(3);
    EXPECT_TRUE(f.Shown(f.ui().settingPanelNew));
    EXPECT_TRUE(GameManager::isPause());
}

TEST(LevelHud, TheBackKeyOpensAndClosesWhatIsOnTop) {
    LevelScreenFixture f(0);
    f.Load(1);
    UIManager& ui = f.ui();
    auto back = [&] {
        f.t.backend().PressBack();
        f.t.Step();
    };
    ASSERT_TRUE(f.Shown(ui.helpPanel));
    back();
    EXPECT_FALSE(f.Shown(ui.helpPanel));
    EXPECT_FALSE(GameManager::isPause());
    // With nothing open, the back key opens the pause overlay, and the next press closes it again.
    back();
    EXPECT_TRUE(f.Shown(ui.settingPanelNew));
    EXPECT_TRUE(GameManager::isPause());
    back();
    EXPECT_FALSE(f.Shown(ui.settingPanelNew));
    EXPECT_FALSE(GameManager::isPause());
    // The outcome is set before the over flag, since ending the level is what brings up the result
    // panel.
    GameManager::SetisSucess(false);
    GameManager::SetisOver(true);
    f.t.Step();
    ASSERT_TRUE(f.Shown(ui.settIementPanel));
    back();
    EXPECT_EQ(f.t.engine().activeSceneIndex(), scenes::startScene);
}

}  // namespace
