#pragma once
// The level screen: the HUD above the board (level number, clock, combo label, gold), the pause
// overlay, the help panel for a new player, and the result panels of a won or lost level. Every
// widget is found once by its child path under this component's object; a missing one is logged
// and left out.
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Tween.h"
#include "game/Base.h"
#include "game/Signal.h"

class Text;
class Slider;
class Button;
class Image;
class Sprite;

class UIManager : public Base<UIManager> {
  public:
    // Reference pixels of the canvas per world unit (the world camera shows 22.1 units over the
    // 2208-pixel canvas height): the moves of the combo label and the banner are in world units.
    static constexpr float canvasUnitsPerWorldUnit = 100;

    GameObject* levelTip = nullptr;
    Text* levelNumText = nullptr;
    Slider* levelTimeSlider = nullptr;
    Text* levelTimeText = nullptr;
    Text* comboText = nullptr;
    GameObject* goldCoins = nullptr;
    Text* goldText = nullptr;
    GameObject* settingPanelNew = nullptr;
    GameObject* maskRawImage = nullptr;
    Button* soundOffBtn = nullptr;
    Button* soundOnBtn = nullptr;
    Button* musicOffBtn = nullptr;
    Button* musicOnBtn = nullptr;
    Button* settingNewHomeBtn = nullptr;
    Button* settingNewCloseBtn = nullptr;
    Button* pauseBtn = nullptr;
    GameObject* settIementPanel = nullptr;
    Image* tipImage = nullptr;
    const Sprite* sucessSprite = nullptr;
    const Sprite* faildSprite = nullptr;
    const Sprite* newRecordSprite = nullptr;
    Button* againBtn = nullptr;
    Button* nextBtn = nullptr;
    GameObject* starParent = nullptr;
    GameObject* tipParent = nullptr;
    Text* timeText = nullptr;
    Text* comboMaxNumText = nullptr;
    Text* comboMaxNumGoldText = nullptr;
    Text* bestText = nullptr;
    Button* homeBtn = nullptr;
    Text* failedText = nullptr;
    GameObject* effect = nullptr;
    GameObject* unlockThemePanel = nullptr;
    Image* unlockThemeImage = nullptr;
    Text* tipUnlockThemeName = nullptr;
    Button* useUnlockThemeBtn = nullptr;
    Button* noUseUnlockThemeBtn = nullptr;
    GameObject* unlockThemeEffect = nullptr;
    GameObject* helpPanel = nullptr;
    Button* hlepCloseBtn = nullptr;
    Button* testButton = nullptr;
    Button* testButton1 = nullptr;
    Button* testButton2 = nullptr;
    Vector3 comboTestPos{};  // the combo label's rest within the HUD, which moves in landscape
    TweenHandle comboTween;
    Vector3 tipImagePos{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

    void InitComponents();
    void SetUIComponents();
    void SetGoldCoins();
    void SetComboText();
    void ShowHelpPanel();
    void ShowUnlockThemePanel(const std::string& themeName, const std::string& theme);
    void PassCurrentLevelShowPanel(int tempLevel);
    void FaildCurrentLevel(bool isFaliedTextShow);

    // The back key: opens or closes the overlay, closes the help panel, leaves a result panel.
    void OnBackKey();
    bool IsResultShown() const;

  private:
    enum class UnlockPanel { show, flagOnly };

    void SetLevelTip();
    std::string GetGoldText();
    void SetSettingPanel();
    void LoadScene(int index);

    void InitHud();
    void InitOverlay();
    void InitResultPanel();
    void InitHelpAndUnlock();
    void InitDataError();
    void WireDebugButtons();
    void OnTimeChanged(float value);
    void PulseTimeText();
    void TogglePause();
    void CloseOverlay();
    void CloseHelp();

    void ShowStars(int tempLevel);
    Routine RevealStars(int earned);
    void SetBestText(int tempLevel);
    void WireWinButtons(int tempLevel);
    void OnWinButton(int tempLevel, bool replay);
    void OnHome();
    void ShowUnlock(const std::string& themeName, const std::string& theme, UnlockPanel how);

    std::vector<Subscription> heard_;  // what the level tells, heard from creation on
    GameObject* lostImage_ = nullptr;  // optional picture of a lost level, in the free space
    GameObject* dataErrorPanel_ = nullptr;
    std::string shownSeconds_;         // the label's last text, so a countdown second sounds once
    int clock_ = 0;                    // the level's time limit; -1 has no clock
    bool started_ = false;
};
