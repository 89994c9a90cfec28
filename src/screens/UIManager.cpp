#include "screens/UIManager.h"

#include <string>

#include "platform/Log.h"

// The HUD and the result panels come with the level screen; until then the level's end is logged.
void UIManager::SetGoldCoins() {}
void UIManager::SetComboText() {}
void UIManager::PassCurrentLevelShowPanel(int level) { Debug::Log("level won: " + std::to_string(level)); }
void UIManager::FaildCurrentLevel(bool showHint) {
    Debug::Log(std::string("level lost") + (showHint ? " (hint shown)" : ""));
}
