// The loading screen, the start screen's hub, the quit dialog and the settings panel, on the real
// scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "StartFixture.h"
#include "data/GameDataSaveManager.h"
#include "data/NewsFlags.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "play/GameManager.h"
#include "play/GoldManager.h"
#include "screens/LoadingPanel.h"
#include "screens/SettingPanel.h"
#include "screens/StartPanel.h"
#include "screens/TextFormats.h"

namespace {

// A copy of what a channel was doing at one moment. The defaults describe silence, which is also
// what a channel that cannot be found reads as.
struct Heard {
    bool playing = false;
    bool loop = false;
    std::string clip;
};

// Looks the channel up afresh on each call, so a test calls it again after a click instead of
// keeping the result. A paused channel counts as not playing, and so does a missing one; the
// checks for true therefore also prove that the channel exists.
Heard MainMusic(StartFixture& f) {
    const HeadlessAudio::Channel* c = f.t().audio().Find("mainAudioSource");
    if (!c) return {};
    return {c->playing && !c->paused, c->loop, c->clip};
}

TEST(StartScreen, ANewPlayerSeesLevelOneNoChooserNoBadgesAndHearsTheMusic) {
    StartFixture f;
    f.LoadStart();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::startScene);
    EXPECT_FALSE(f.Shown(StartFixture::levelBtn));
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), "1");
    for (const char* button :
         {StartFixture::levelBtn, StartFixture::themeBtn, StartFixture::modeBtn})
        EXPECT_FALSE(f.BadgeShown(button)) << button;
    SettingPanel& settings = f.Get<SettingPanel>("settingPanel");
    EXPECT_EQ(f.Get<RawImage>("settingPanel/bg/musicBtn").texture, settings.onMusicTexture);
    EXPECT_EQ(f.Get<RawImage>("settingPanel/bg/SoundBtn").texture, settings.onSoundTexture);
    // Without this, the two picture checks above would also pass if on and off shared one texture.
    EXPECT_NE(settings.onMusicTexture, settings.offMusicTexture);
    Heard music = MainMusic(f);
    EXPECT_TRUE(music.playing);
    EXPECT_TRUE(music.loop);
    EXPECT_EQ(music.clip, "首页背景音乐");
    // Every panel but the hub hides itself.
    for (const char* panel :
         {"settingPanel", "modelPanel", "themePanel", "choseLevelPanel", "quitPanel"})
        EXPECT_FALSE(f.Shown(panel)) << panel;
    EXPECT_TRUE(f.Shown("startPanel"));
}

TEST(StartScreen, PanelsAreSiblingsInTheirOrder) {
    StartFixture f;
    f.LoadStart();
    // Reads the children from the shared parent instead of finding each panel by name, so an
    // extra, missing or swapped sibling fails the comparison too.
    GameObject& parent = *f.Find("startPanel").parent();
    std::vector<std::string> names;
    for (size_t i = 0; i < parent.childCount(); ++i) names.push_back(parent.GetChild(i)->name());
    EXPECT_EQ(names, (std::vector<std::string>{"startPanel", "settingPanel", "modelPanel",
                                               "themePanel", "choseLevelPanel", "quitPanel"}));
}

TEST(StartScreen, TheLogoAndTheButtonsKeepClearOfANotchAndAHomeBar) {
    StartFixture f(Vector2{540, 1170});
    constexpr float notch = 90, homeBar = 60;  // window pixels
    // Set before the scene loads, so the start screen is laid out with the insets already in
    // place.
    Screen::SetSafeAreaInsets(0, notch, 0, homeBar);
    f.LoadStart();
    Rect window = Screen::CanvasRect();
    // A rect's y is its lower edge and y grows upwards, so the top edge is y plus the height.
    auto top = [](const Rect& r) { return r.y + r.h; };
    float scale = Screen::CanvasScale();
    Rect logo = f.Get<RectTransform>("startPanel/top/logo").CanvasRect();
    Rect bar = f.Get<RectTransform>("startPanel/bottom/bg").CanvasRect();
    Rect backdrop = f.Get<RectTransform>("startPanel/bg").CanvasRect();
    // The insets are static state that would carry over into later tests. They are cleared before
    // the checks, which is harmless because the rects above are copies taken while the insets
    // applied.
    Screen::SetSafeAreaInsets(0, 0, 0, 0);
    // Dividing by the scale turns window pixels into canvas units: at a scale of 0.5 a notch of 90
    // pixels would take 180 units. The half unit allows for rounding.
    EXPECT_LE(top(logo), top(window) - notch / scale + 0.5f);
    EXPECT_GE(bar.y, window.y + homeBar / scale - 0.5f);
    // The backdrop still fills the whole window, notch and all.
    EXPECT_LE(backdrop.y, window.y + 0.5f);
    EXPECT_GE(top(backdrop), top(window) - 0.5f);
}

TEST(StartScreen, TheLevelToPlayFollowsThePassedLevelUpToTheLast) {
    StartFixture f;
    // The label shows the level after the last one passed, so 7 passed gives "8". The scene is
    // loaded again after each change below, so every label comes from a fresh start screen.
    LevelManager::SetPassLevel(7);
    f.LoadStart();
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), "8");
    EXPECT_TRUE(f.Shown(StartFixture::levelBtn));
    // There is no level after the last one, so the label must stop at maxLevel and not show
    // maxLevel + 1.
    LevelManager::SetPassLevel(LevelManager::maxLevel);
    f.LoadStart();
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), std::to_string(LevelManager::maxLevel));
    // A negative number from a store made elsewhere reads as a new player's.
    LevelManager::SetPassLevel(-7);
    f.LoadStart();
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), "1");
    EXPECT_FALSE(f.Shown(StartFixture::levelBtn));
}

// One row per badge: the flag that raises it, the button that carries it and the panel that proves
// the click arrived.
struct BadgeCase {
    NewsFlag flag;
    const char* button;  // carries the badge as its child 0
    const char* opens;   // the panel the button opens
};

class Badges : public ::testing::TestWithParam<BadgeCase> {};

TEST_P(Badges, ShowByTheirFlagAndClearByTheirButtonForGood) {
    const BadgeCase& c = GetParam();
    StartFixture f;
    LevelManager::SetPassLevel(3);  // the chooser's button is shown
    // All three flags are raised, whichever case runs, so that clearing one badge can be told from
    // clearing them all.
    for (NewsFlag flag : {NewsFlag::newRecord, NewsFlag::newTheme, NewsFlag::newModel})
        NewsFlags::Set(flag, true);
    // The restart falls between raising the flags and loading the screen, so the badge has to
    // survive it. The second restart below asks the same of the cleared state.
    f.Restart();
    f.LoadStart();
    EXPECT_TRUE(f.BadgeShown(c.button));
    f.Click(c.button);
    EXPECT_TRUE(f.Shown(c.opens));
    EXPECT_FALSE(f.BadgeShown(c.button));
    EXPECT_FALSE(NewsFlags::Get(c.flag));
    f.Restart();
    f.LoadStart();
    EXPECT_FALSE(f.BadgeShown(c.button));
    // The other badges stay until their own buttons are pressed.
    int shown = 0;
    for (const char* other :
         {StartFixture::levelBtn, StartFixture::themeBtn, StartFixture::modeBtn})
        shown += f.BadgeShown(other);
    // Three badges were raised and one was pressed away. Each shown badge adds 1 to the sum, which
    // leaves 2.
    EXPECT_EQ(shown, 2);
}

INSTANTIATE_TEST_SUITE_P(
    StartScreen, Badges,
    ::testing::Values(BadgeCase{NewsFlag::newRecord, StartFixture::levelBtn, "choseLevelPanel"},
                      BadgeCase{NewsFlag::newTheme, StartFixture::themeBtn, "themePanel"},
                      BadgeCase{NewsFlag::newModel, StartFixture::modeBtn, "modelPanel"}));

// Two buttons open the theme panel but the badge sits on only one of them, so a click on the other
// must clear it as well.
TEST(StartScreen, TheCentrePictureAlsoClearsTheThemeBadge) {
    StartFixture f;
    NewsFlags::Set(NewsFlag::newTheme, true);
    f.LoadStart();
    f.Click(StartFixture::centerThemeBtn);
    EXPECT_TRUE(f.Shown("themePanel"));
    EXPECT_FALSE(f.BadgeShown(StartFixture::themeBtn));
}

TEST(StartScreen, EachButtonOpensItsPanelAndWritesItsLineOnce) {
    struct Case {
        const char* button;
        const char* opens;
        const char* line;  // empty: neither line
    };
    const char* lines[] = {"打开主题商店页面", "打开设置页面"};
    for (const Case& c : {Case{StartFixture::levelBtn, "choseLevelPanel", ""},
                          Case{StartFixture::centerThemeBtn, "themePanel", lines[0]},
                          Case{StartFixture::themeBtn, "themePanel", lines[0]},
                          Case{StartFixture::modeBtn, "modelPanel", lines[1]},
                          Case{StartFixture::homeBtn, "settingPanel", ""}}) {
        // Each case gets its own fixture, so a panel opened by one case is not already open in the
        // next.
        StartFixture f;
        LevelManager::SetPassLevel(3);
        f.LoadStart();
        // Made after the scene has loaded, so that the counts are about the click and not about
        // the loading.
        LogCapture log;
        f.Click(c.button);
        EXPECT_TRUE(f.Shown(c.opens)) << c.button;
        // Both lines are counted for each button. The theme buttons expect 1 and 0, the mode
        // button 0 and 1, and an empty line matches neither, giving 0 and 0. Building a
        // std::string makes this compare the text and not the pointers.
        for (const char* line : lines)
            EXPECT_EQ(log.Count(line), line == std::string(c.line) ? 1 : 0) << c.button << line;
    }
}

TEST(StartScreen, TheBackKeyAsksToQuitOnlyWhenNoPanelIsOpen) {
    StartFixture f;
    f.LoadStart();
    f.Click(StartFixture::themeBtn);
    ASSERT_TRUE(f.Shown("themePanel"));
    // With the theme panel open the key must not bring up the dialog. The same press is repeated
    // once the panel is closed, so the open panel is the only difference between the two results.
    f.t().backend().PressBack();
    f.t().Step(2);
    EXPECT_FALSE(f.Shown("quitPanel"));

    f.Click("themePanel/RawImage/closeBtn");
    ASSERT_FALSE(f.Shown("themePanel"));
    f.t().backend().PressBack();
    f.t().Step(2);
    EXPECT_TRUE(f.Shown("quitPanel"));

    // Again with the dialog open: nothing changes, and the game goes on.
    f.t().backend().PressBack();
    f.t().Step(2);
    EXPECT_TRUE(f.Shown("quitPanel"));
    EXPECT_FALSE(f.t().engine().quitRequested());
}

// The dialog is opened twice in one session: closing it must leave the listener on and allow it to
// open again, while confirming turns the listener off and requests the quit.
TEST(StartScreen, TheQuitDialogClosesOrQuitsWithTheListener) {
    StartFixture f;
    f.LoadStart();
    f.t().backend().PressBack();
    f.t().Step(2);
    f.t().Run(0.3f);
    f.Click("quitPanel/bg/closeBtn");
    EXPECT_FALSE(f.Shown("quitPanel"));
    EXPECT_TRUE(f.t().audio().listenerEnabled);
    EXPECT_FALSE(f.t().engine().quitRequested());

    f.t().backend().PressBack();
    f.t().Step(2);
    f.t().Run(0.3f);
    f.Click("quitPanel/bg/okBtn");
    EXPECT_FALSE(f.t().audio().listenerEnabled);
    EXPECT_TRUE(f.t().engine().quitRequested());
}

TEST(StartScreen, EachButtonKeepsOneClickHandlerAfterManyOpenings) {
    StartFixture f;
    LevelManager::SetPassLevel(5);
    f.LoadStart();
    // A handler added at each opening would pile up over the six rounds and make one click act
    // several times. The centre picture and the start button are never clicked here, but their
    // counts must stay at one too.
    for (int i = 0; i < 6; ++i) {
        f.Click(StartFixture::levelBtn);
        f.Click("choseLevelPanel/bgImage/closeBtn");
        f.Click(StartFixture::themeBtn);
        f.Click("themePanel/RawImage/closeBtn");
        f.Click(StartFixture::modeBtn);
        f.Click("modelPanel/RawImage/closeBtn");
    }
    for (const char* button :
         {StartFixture::levelBtn, StartFixture::centerThemeBtn, StartFixture::startBtn,
          StartFixture::themeBtn, StartFixture::modeBtn})
        EXPECT_EQ(f.Get<Button>(button).onClick.listenerCount(), 1u) << button;
    EXPECT_FALSE(f.Shown("choseLevelPanel"));
}

TEST(StartScreen, GoldIsWrittenInTensOfThousandsAboveTenThousand) {
    struct Case {
        int gold;
        const char* text;
    };
    // The limit itself stays plain: 10000 is written in full, and 10001 is the first to be
    // divided, giving 1.0001w. Trailing zeros are dropped, so 20000 becomes 2w and not 2.0000w.
    for (Case c : {Case{0, "0"}, Case{9999, "9999"}, Case{10000, "10000"}, Case{10001, "1.0001w"},
                   Case{20000, "2w"}, Case{123456, "12.3456w"}})
        EXPECT_EQ(screens::GoldText(c.gold), c.text) << c.gold;
    StartFixture f;
    GoldManager::SetcurrentGoldCoins(123456);
    f.LoadStart();
    EXPECT_EQ(f.Get<Text>("startPanel/top/RawImage/goldCoinsText").text(), "12.3456w");
    // The text is filled in although the box that holds it is hidden.
    EXPECT_FALSE(f.Shown("startPanel/top/RawImage"));
}

TEST(StartScreen, TheStartButtonPlaysTheShownLevel) {
    StartFixture f;
    LevelManager::SetPassLevel(4);
    // Deliberately different from the level shown. With 4 passed the screen offers 5, so the start
    // button has to replace this 2 with 5.
    LevelManager::SetcurrentLevel(2);
    ThemeManager::SetCurrentTheme(ThemeType::Fruit);
    f.LoadStart();
    f.Click(StartFixture::startBtn);
    // The scene changes some frames after the click. The limit of 60 steps makes a load that never
    // finishes fail the check below instead of hanging the test.
    for (int i = 0; i < 60 && SceneManager::GetActiveSceneBuildIndex() != scenes::levelScene; ++i)
        f.t().Step();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::levelScene);
    EXPECT_EQ(LevelManager::currentLevel(), 5);
}

// Quit on the win panel of level 5, whose next level unlocks a theme: the next launch takes the
// unlock as the panel's home button would, unlocked and flagged new, and the start screen's
// picture and the level played next show the same theme, the one in use.
TEST(StartScreen, AnUnlockLeftOnAnUnansweredWinPanelIsFlaggedNewAndTheThemeInUseStays) {
    StartFixture f;
    LevelManager::SetPassLevel(5);
    LevelManager::SetcurrentLevel(6);  // level 6 unlocks National_Flag
    ThemeManager::UnLockingTheme("Animal");
    ThemeManager::SetCurrentTheme(ThemeType::Animal);
    f.Restart();
    f.LoadStart();
    const Texture* animal = Resources::LoadTexture("Animal/Animal");
    // The default of 0 stands for a missing entry, so a 1 shows that the unlock was really stored.
    // The test itself unlocks only Animal.
    EXPECT_EQ(GameDataSaveManager::GetIntData("National_Flag", 0), 1);
    // No flag is raised by the test, so the badge must come from the launch having dealt with the
    // unlock.
    EXPECT_TRUE(f.BadgeShown(StartFixture::themeBtn));
    EXPECT_EQ(f.Get<RawImage>(StartFixture::centerThemeBtn).texture, animal);
    f.Click(StartFixture::modeBtn);  // opening a panel refreshes the start screen
    EXPECT_EQ(f.Get<RawImage>(StartFixture::centerThemeBtn).texture, animal);
    SceneManager::LoadSceneAsync(scenes::levelScene);
    for (int i = 0; i < 60 && SceneManager::GetActiveSceneBuildIndex() != scenes::levelScene; ++i)
        f.t().Step();
    f.t().Step(2);
    EXPECT_EQ(LevelManager::currentLevel(), 6);
    EXPECT_EQ(ThemeManager::currentTheme, ThemeType::Animal);
}

TEST(SettingsPanel, MusicOffAtEntryStaysSilentUntilSwitchedOn) {
    StartFixture f;
    // Saved before the scene loads, because the start screen has to come up silent; -1 is the
    // stored form of music switched off.
    VoiceManager::SaveVoice(VoiceManager::VoiceType::music, -1);
    f.LoadStart();
    SettingPanel& settings = f.Get<SettingPanel>("settingPanel");
    EXPECT_FALSE(MainMusic(f).playing);
    EXPECT_EQ(f.Get<RawImage>("settingPanel/bg/musicBtn").texture, settings.offMusicTexture);
    f.Click(StartFixture::homeBtn);
    ASSERT_TRUE(f.Shown("settingPanel"));
    f.Click("settingPanel/bg/musicBtn");
    EXPECT_TRUE(MainMusic(f).playing);
    EXPECT_TRUE(MainMusic(f).loop);  // as the scene set it
    EXPECT_TRUE(VoiceManager::onMusic());
    EXPECT_EQ(f.Get<RawImage>("settingPanel/bg/musicBtn").texture, settings.onMusicTexture);
    f.Click("settingPanel/bg/musicBtn");
    EXPECT_FALSE(MainMusic(f).playing);
    EXPECT_FALSE(VoiceManager::onMusic());
    f.Click("settingPanel/bg/CloseBtn");
    EXPECT_FALSE(f.Shown("settingPanel"));
}

TEST(LoadingScreen, WaitsASecondThenLoadsTheStartScreen) {
    StartFixture f;
    f.t().engine().LoadSceneNow(scenes::loadingScene);
    // Stops just short of the second: the load must not have begun, so there is no operation yet
    // and the progress text is still hidden.
    f.t().Run(0.9f);
    auto* panel = Object::FindObjectOfType<LoadingPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->asyncOperation, nullptr);
    EXPECT_FALSE(panel->loadingText->gameObject().activeSelf());
    for (int i = 0; i < 120 && SceneManager::GetActiveSceneBuildIndex() != scenes::startScene; ++i)
        f.t().Step();
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::startScene);
}

TEST(LoadingScreen, ALoadAtEightyNinePercentReleasesInThatFrameWithAFullBar) {
    StartFixture f;
    f.t().engine().LoadSceneNow(scenes::loadingScene);
    auto* panel = Object::FindObjectOfType<LoadingPanel>();
    ASSERT_NE(panel, nullptr);
    // Steps only until the load has begun, so that the test can set the progress by hand before
    // the scene is released.
    for (int i = 0; i < 120 && !panel->asyncOperation; ++i) f.t().Step();
    // Sharing ownership keeps the operation readable after the panel that started it is gone with
    // its scene.
    std::shared_ptr<AsyncOperation> op = panel->asyncOperation;
    ASSERT_NE(op, nullptr);
    // The scene is gone once the load completes, so the bar reports what it showed.
    auto shown = std::make_shared<std::vector<float>>();
    auto label = std::make_shared<std::string>();
    Text* text = panel->loadingText;
    // The vector and the label are captured as shared pointers, so they stay valid for both the
    // listener and the test, whichever ends first. The label is copied when the bar changes, so
    // the panel must write its text before it moves the bar.
    panel->loadingSlider->onValueChanged.AddListener([shown, label, text](float v) {
        shown->push_back(v);
        *label = text->text();
    });

    // Below the release point the bar shows the progress as a percentage, 0.6 giving 60, and the
    // scene is held back.
    op->progress = 0.6f;
    f.t().Step();
    EXPECT_FALSE(op->allowSceneActivation);
    ASSERT_FALSE(shown->empty());
    EXPECT_EQ(shown->back(), 60);

    // At 0.89 the bar jumps to 100 instead of showing 89, and activation is allowed within the
    // same single step.
    op->progress = 0.89f;
    f.t().Step();
    EXPECT_TRUE(op->allowSceneActivation);
    EXPECT_EQ(shown->back(), 100);
    EXPECT_EQ(*label, "100%");
}

}  // namespace
