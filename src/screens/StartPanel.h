#pragma once
// The start screen's hub: the next level to play, the current theme's picture, the start button,
// and the back key that asks whether to quit. Its other buttons open their panels and show their
// news badges through a PanelOpener each (the scene file names the panel and the flag).
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"

class Button;
class Text;

class StartPanel : public Behaviour<StartPanel> {
  public:
    Text* goldCoinsText = nullptr;
    Button* centerThemeBtn = nullptr;
    Button* levelBtn = nullptr;
    Text* currentLevelText = nullptr;
    Button* startBtn = nullptr;
    Button* bottomThemeBtn = nullptr;
    Button* settingBtn = nullptr;
    Button* homeBtn = nullptr;
    GameObject* settingPanel = nullptr;
    GameObject* themePanel = nullptr;
    GameObject* choseLevelPanel = nullptr;
    GameObject* modelPanel = nullptr;
    std::vector<const Sprite*> tex2DList;
    float time = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

  private:
    std::string GetGoldText() const;
    GameObject* Sibling(const char* name) const;
    void ShowThemePicture();
    void OnStartBtn();
    bool AnyPanelOpen() const;
};
