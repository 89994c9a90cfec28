#pragma once
// The level screen: HUD, pause overlay and result panels.
#include "platform/Base.h"

class UIManager : public Base<UIManager> {
public:
    void SetGoldCoins();
    void SetComboText();
    void PassCurrentLevelShowPanel(int level);
    void FaildCurrentLevel(bool showHint);
};
