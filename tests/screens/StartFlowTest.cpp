// From the start screen into a level.
#include <gtest/gtest.h>

#include <string>

#include "StartFixture.h"
#include "board/judgeRules_Manager.h"
#include "platform/Engine.h"
#include "platform/ui/Ui.h"
#include "screens/UIManager.h"

namespace {

bool RunUntilScene(StartFixture& f, int index, float seconds) {
    for (int i = 0; i < int(seconds * 60) && SceneManager::GetActiveSceneBuildIndex() != index; ++i)
        f.t().Step();
    return SceneManager::GetActiveSceneBuildIndex() == index;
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
    f.t().audio().events.clear();
    auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
    ASSERT_FALSE(pairs.empty());
    Camera* cam = Object::Find("GameCamera")->GetComponent<Camera>();
    for (GameObject* tile : {pairs.front().first, pairs.front().second}) {
        f.t().backend().Tap(cam->WorldToScreenPoint(tile->position()));
        f.t().Step(2);
    }
    f.t().Run(0.5f);
    int effects = 0, linked = 0;
    for (const AudioEvent& e : f.t().audio().events) {
        if (e.kind != AudioEvent::Kind::play) continue;
        effects += e.channelName == "soundAudio";
        linked += e.clip == "连线成功";
    }
    EXPECT_EQ(effects, 0);
    EXPECT_EQ(linked, 0);
    EXPECT_FALSE(pairs.front().first->activeSelf());  // the pair was linked and taken off
}

}  // namespace
