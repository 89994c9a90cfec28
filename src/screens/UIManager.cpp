#include "screens/UIManager.h"

#include <string>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ui/Ui.h"
#include "scenes/Scenes.h"

void UIManager::Awake() {
    if (GameObject* label = gameObject().Find("resultLabel"))
        resultLabel_ = label->GetComponent<Text>();
}

void UIManager::SetGoldCoins() {}
void UIManager::SetComboText() {}

void UIManager::PassCurrentLevelShowPanel(int level) {
    Debug::Log("level won: " + std::to_string(level));
    ShowResult("过关！第 " + std::to_string(level) + " 关");
}

void UIManager::FaildCurrentLevel(bool showHint) {
    Debug::Log(std::string("level lost") + (showHint ? " (hint shown)" : ""));
    ShowResult(showHint ? "时间到！\n小提示：回到主页换个主题试试哦！" : "时间到！");
}

void UIManager::ShowResult(const std::string& text) {
    if (!resultLabel_) return;
    resultLabel_->SetText(text);
    resultLabel_->gameObject().SetActive(true);
    StartRoutine(ReloadLevel());
}

// The level has paused the game, so the wait is in real seconds.
Routine UIManager::ReloadLevel() {
    co_await WaitForSecondsRealtime{2.5f};
    SceneManager::LoadScene(scenes::levelScene);
}
