#pragma once
// The level screen. For now it shows how a level ended and then goes on to the next run of the
// level scene; the HUD and the result panels take its place later.
#include "platform/Base.h"

class Text;

class UIManager : public Base<UIManager> {
  public:
    void Awake() override;
    void SetGoldCoins();
    void SetComboText();
    void PassCurrentLevelShowPanel(int level);
    void FaildCurrentLevel(bool showHint);

  private:
    void ShowResult(const std::string& text);
    Routine ReloadLevel();
    Text* resultLabel_ = nullptr;
};
