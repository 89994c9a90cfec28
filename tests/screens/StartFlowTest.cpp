// The way in from build index 0 through the start screen into levels and back, and the sound
// switch of the start screen heard in a level.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "StartFixture.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/AutoPlayerPanels.h"
#include "board/judgeRules_Manager.h"
#include "engine/Engine.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"
#include "play/GameManager.h"
#include "screens/UIManager.h"

namespace {

bool RunUntilScene(StartFixture& f, int index, float seconds) {
    for (int i = 0; i < int(seconds * 60) && SceneManager::GetActiveSceneBuildIndex() != index; ++i)
        f.t().Step();
    return SceneManager::GetActiveSceneBuildIndex() == index;
}

struct Heard {
    int effects = 0;  // anything played on the sound-effect channel
    int linked = 0;   // the link sound, on any channel
    bool operator==(const Heard&) const = default;
    friend std::ostream& operator<<(std::ostream& o, const Heard& h) {
        return o << h.effects << " effects, " << h.linked << " link sounds";
    }
};

// Taps a pair that links, as a player would, and tells what was played from then on.
Heard LinkAPair(StartFixture& f) {
    f.t().audio().events.clear();
    auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
    if (pairs.empty()) {
        ADD_FAILURE() << "no pair to link";
        return {};
    }
    Camera* cam = Object::Find("GameCamera")->GetComponent<Camera>();
    for (GameObject* tile : {pairs.front().first, pairs.front().second}) {
        f.t().backend().Tap(cam->WorldToScreenPoint(tile->position()));
        f.t().Step(2);
    }
    f.t().Run(0.5f);
    EXPECT_FALSE(pairs.front().first->activeSelf()) << "the pair was linked and taken off";
    Heard heard;
    for (const AudioEvent& e : f.t().audio().events) {
        if (e.kind != AudioEvent::Kind::play) continue;
        heard.effects += e.channelName == "soundAudio";
        heard.linked += e.clip == "连线成功";
    }
    return heard;
}

// Presses a level-screen button where a player would, then lets its scene change or panel play.
void Press(StartFixture& f, const Button* button, const char* what) {
    ASSERT_NE(button, nullptr) << what;
    ASSERT_TRUE(autoplay::PressButton(f.t().engine(), button)) << what << " cannot be tapped";
    f.t().Run(0.5f);
}

TEST(StartFlow, FromLoadingThroughAWonLevelNextAndHome) {
    StartFixture f;
    f.t().engine().LoadSceneNow(scenes::loadingScene);
    ASSERT_TRUE(RunUntilScene(f, scenes::startScene, 2.5f));
    f.t().Step(2);
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), "1");
    EXPECT_FALSE(f.Shown(StartFixture::levelBtn));

    f.Click(StartFixture::startBtn);
    ASSERT_TRUE(RunUntilScene(f, scenes::levelScene, 2));
    EXPECT_EQ(LevelManager::currentLevel(), 1);
    AutoPlayer player(7, AutoPlayPace::PerPair(0.8f));
    player.NewLevel();
    AutoPlayer::Status status = AutoPlayer::Status::playing;
    for (int i = 0; i < 60 * 120 && status == AutoPlayer::Status::playing; ++i) {
        f.t().Step();
        status = player.AfterFrame(f.t().engine());
    }
    ASSERT_EQ(status, AutoPlayer::Status::won) << player.failure();
    f.t().Run(1.5f);  // the win panel comes up

    UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    ASSERT_TRUE(GameManager::isOver());
    Press(f, ui->nextBtn, "next");
    ASSERT_TRUE(RunUntilScene(f, scenes::levelScene, 1));
    f.t().Step(2);
    EXPECT_FALSE(GameManager::isOver()) << "a fresh level scene";
    EXPECT_EQ(LevelManager::currentLevel(), 2);
    ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    Press(f, ui->pauseBtn, "pause");
    Press(f, ui->settingNewHomeBtn, "home");
    ASSERT_TRUE(RunUntilScene(f, scenes::startScene, 2));
    f.t().Step(2);
    EXPECT_EQ(f.Get<Text>(StartFixture::levelText).text(), "2");
    EXPECT_TRUE(f.Shown(StartFixture::levelBtn));
    EXPECT_TRUE(f.BadgeShown(StartFixture::levelBtn)) << "the new record of level 1";
}

TEST(StartFlow, SoundSwitchedOffOnTheStartScreenIsSilentInTheNextLevel) {
    StartFixture f;
    f.LoadStart();
    f.Click(StartFixture::homeBtn);
    f.Click("settingPanel/bg/SoundBtn");
    EXPECT_FALSE(VoiceManager::onSound());
    f.Click("settingPanel/bg/CloseBtn");
    f.Click(StartFixture::startBtn);
    ASSERT_TRUE(RunUntilScene(f, scenes::levelScene, 2));
    f.t().Step(2);
    // A first game opens on the help panel; the player closes it.
    UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(ui && ui->helpPanel && ui->helpPanel->activeSelf());
    ui->hlepCloseBtn->onClick.Invoke();
    EXPECT_EQ(LinkAPair(f), (Heard{0, 0}));
}

// The panels of the start screen and the level's save notice start hidden: as their scenes come,
// none of them is drawn for a frame nor fades out.
TEST(StartFlow, PanelsThatStartHiddenAreNeverSeenAsTheStartScreenAndALevelCome) {
    StartFixture f;
    f.t().engine().LoadSceneNow(scenes::loadingScene);
    auto settles = [&](int scene) {
        int frames = 0;
        for (; frames < 60 * 3 && SceneManager::GetActiveSceneBuildIndex() != scene; ++frames) {
            f.t().Step();
            ASSERT_FALSE(PanelTransition::AnyClosing()) << "frame " << frames;
        }
        ASSERT_EQ(SceneManager::GetActiveSceneBuildIndex(), scene);
        for (int i = 0; i < 30; ++i) {
            f.t().Step();
            ASSERT_FALSE(PanelTransition::AnyClosing()) << "frame " << i << " of scene " << scene;
        }
    };
    settles(scenes::startScene);
    for (const char* panel : {"settingPanel", "modelPanel", "themePanel", "choseLevelPanel",
                              "quitPanel"})
        EXPECT_FALSE(f.Shown(panel)) << panel;
    SceneManager::LoadSceneAsync(scenes::levelScene);  // as the start button does
    settles(scenes::levelScene);
}

// Another window took the focus on the start screen and gave it back: the start screen has no
// sound channels of the level, and the level played next must still be heard.
TEST(StartFlow, FocusLostAndRegainedOnTheStartScreenLeavesTheLevelsSoundOn) {
    StartFixture f;
    f.LoadStart();
    f.t().backend().LoseFocus();
    f.t().Step(2);
    f.t().backend().GainFocus();
    f.t().Step(2);
    EXPECT_EQ(Object::Find("VoiceSettingManager"), nullptr) << "nothing to pause here";
    EXPECT_FALSE(GameManager::isPause());
    f.t().audio().events.clear();
    f.Click(StartFixture::startBtn);
    ASSERT_TRUE(RunUntilScene(f, scenes::levelScene, 2));
    f.t().Step(2);
    int music = 0;
    for (const AudioEvent& e : f.t().audio().events)
        music += e.kind == AudioEvent::Kind::play && e.channelName == "musicAudio";
    EXPECT_EQ(music, 1) << "the level's music starts";
    UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_TRUE(ui && ui->helpPanel && ui->helpPanel->activeSelf());
    ui->hlepCloseBtn->onClick.Invoke();
    EXPECT_EQ(LinkAPair(f), (Heard{2, 1})) << "the first tile's pick and the link";
}

// The second half of a double tap on the pause overlay's home, or on the quit dialog's "play on",
// lands on the start screen's theme picture: it must not open the theme panel.
void DoubleTap(StartFixture& f, const Button& button) {
    Rect r = button.GetComponent<RectTransform>()->CanvasRect();
    Vector2 at = Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
    f.t().backend().Tap(at);
    f.t().Step(2);
    f.t().Run(0.1f);
    const GameObject* under = UiEvents::HitTest(f.t().world(), Screen::ScreenToCanvas(at));
    const GameObject* picture = &f.Find(StartFixture::centerThemeBtn);
    while (under && under != picture) under = under->parent();
    ASSERT_EQ(under, picture) << "the theme picture lies under the button";
    f.t().backend().Tap(at);
    f.t().Step(2);
    f.t().Run(0.5f);
}

TEST(StartFlow, ADoubleTapOnHomeOrOnPlayOnDoesNotOpenThePanelBeneath) {
    StartFixture f;
    LevelManager::SetPassLevel(3);
    f.LoadStart();
    f.Click(StartFixture::startBtn);
    ASSERT_TRUE(RunUntilScene(f, scenes::levelScene, 2));
    f.t().Step(2);
    UIManager* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    Press(f, ui->pauseBtn, "pause");
    DoubleTap(f, *ui->settingNewHomeBtn);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), scenes::startScene);
    EXPECT_FALSE(f.Shown("themePanel"));

    f.t().backend().PressBack();
    f.t().Run(0.5f);
    ASSERT_TRUE(f.Shown("quitPanel"));
    DoubleTap(f, f.Get<Button>("quitPanel/bg/closeBtn"));
    EXPECT_FALSE(f.Shown("quitPanel"));
    EXPECT_FALSE(f.Shown("themePanel"));
    f.Click(StartFixture::centerThemeBtn);  // a tap of its own opens it
    EXPECT_TRUE(f.Shown("themePanel"));
}

}  // namespace
