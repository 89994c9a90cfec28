/*
 * Connects the level scene's widgets to the game: it shows the clock, gold and combo, and handles
 * the pause overlay, the first lesson, the data error panel and the back key. Level events are
 * heard from Awake on, while widgets are found and filled in Start, and started_ holds back Update
 * and focus handling until that is done. The clock flows one way: Update copies the level time
 * into the slider, and the slider's change event updates the text and the countdown. Opening or
 * closing an overlay sets the game's pause flag first and then has the audio channels follow.
 */
#include "screens/UIManager.h"

#include <algorithm>
#include <cmath>

#include "audio/VoiceManager.h"
#include "audio/VoiceSettingManager.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"
#include "engine/ui/LeavingTap.h"
#include "play/BestTime.h"
#include "play/ComboManager.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "play/LevelEvents.h"
#include "play/modes/PlayModes.h"
#include "screens/LevelWidgets.h"
#include "screens/TextFormats.h"

using namespace level_ui;

namespace {
// Can be null, so callers test the result before use.
VoiceSettingManager* Voice() { return VoiceSettingManager::Instance(); }

// Where a caller changes the pause flag, it does so before this call, so the channels are told
// about the new state.
void PauseChannels() {
    if (VoiceSettingManager* v = Voice()) v->SetPauseStutus();
}

void SetInteractable(Button* b, bool on) {
    if (!b) return;
    b->interactable = on;
    RenderState::MarkDirty();
}
}  // namespace

// From creation rather than Start: the level may end in its own first frame, before this Start.
void UIManager::Awake() {
    // The handlers capture this object, so the subscriptions are held in heard_ and dropped in
    // OnDestroy.
    heard_.push_back(LevelEvents::goldChanged.Subscribe([this] { SetGoldCoins(); }));
    heard_.push_back(LevelEvents::comboChanged.Subscribe([this] { SetComboText(); }));
    heard_.push_back(
        LevelEvents::won.Subscribe([this](int level) { PassCurrentLevelShowPanel(level); }));
    heard_.push_back(LevelEvents::lost.Subscribe([this](bool third) { FaildCurrentLevel(third); }));
}

void UIManager::OnDestroy() {
    heard_.clear();
    Base::OnDestroy();
}

void UIManager::Start() {
    // Debug buttons show just in a development build on a desktop; elsewhere those present in the
    // layout are hidden.
    bool debug = Application::isDevelopment() && Application::platform() == PlatformKind::desktop;
    // Optional: a layout without the debug buttons is fine.
    auto debugButton = [this](const char* name) {
        GameObject* o = gameObject().Find(name);
        return o ? o->GetComponent<Button>() : nullptr;
    };
    testButton = debugButton("testButton");
    testButton1 = debugButton("testButton1");
    testButton2 = debugButton("testButton2");
    for (Button* b : {testButton, testButton1, testButton2}) Show(b, debug);
    // Finding comes before filling: SetUIComponents writes into the widgets that InitComponents
    // has stored. started_ is set last, once both are complete.
    InitComponents();
    SetUIComponents();
    WireDebugButtons();
    started_ = true;
}

void UIManager::WireDebugButtons() {
    Rewire(testButton, [this] {
        LevelManager::SetcurrentLevel(LevelManager::currentLevel() + 1);
        LoadScene(scenes::levelScene);
    });
    Rewire(testButton1, [this] {
        LevelManager::SetcurrentLevel(LevelManager::currentLevel() - 1);
        LoadScene(scenes::levelScene);
    });
    Rewire(testButton2, [this] {
        // Saved data is erased before the start scene loads, so that scene starts from the cleared
        // state.
        GameDataSaveManager::DeleteAll();
        LoadScene(scenes::startScene);
    });
}

void UIManager::InitComponents() {
    InitHud();
    InitOverlay();
    InitResultPanel();
    InitHelpAndUnlock();
    InitDataError();
}

void UIManager::InitHud() {
    GameObject& self = gameObject();
    levelTip = Child(&self, "safeTop/levelTip");
    goldCoins = Child(&self, "safeTop/goldCoins");
    levelNumText = Widget<Text>(levelTip, "levelNumText");
    levelTimeSlider = Widget<Slider>(levelTip, "timeSlider");
    const LevelAttribute* record = LevelManager::CurrentRecord();
    // The slider moves in whole seconds unless the level's play mode asks for a fractional clock.
    // Without a record it also keeps whole steps.
    if (levelTimeSlider)
        levelTimeSlider->wholeNumbers =
            !(record && PlayModes::Find(record->playMode).FractionalClock());
    // A level of five seconds or less starts inside the countdown, which keeps the music quiet.
    if (record && record->time <= 5)
        if (VoiceSettingManager* v = Voice(); v && v->musicAudioSouce) v->musicAudioSouce->Pause();
    if (levelTimeSlider)
        levelTimeSlider->onValueChanged.AddListener([this](float v) { OnTimeChanged(v); });
    levelTimeText = Widget<Text>(levelTip, "timeText");
    comboText = Widget<Text>(levelTip, "comboTipText/comboText");
    if (GameObject* rising = ParentOf(comboText)) {
        // The rest position is recorded before the first animation moves the label; SetComboText
        // starts from it and returns to it every time.
        comboTestPos = rising->localPosition();
        rising->SetActive(false);
    }
    goldText = Widget<Text>(goldCoins, "goldText");
    Show(goldCoins, false);
}

void UIManager::InitOverlay() {
    GameObject& self = gameObject();
    settingPanelNew = Child(&self, "settingPanelNew");
    maskRawImage = Child(settingPanelNew, "maskRawImage");
    soundOffBtn = Widget<Button>(maskRawImage, "Image/soundOffBtn");
    // The on button is a child of the off button. That is why SetSettingPanel makes the off button
    // unresponsive instead of hiding it, which would hide the on button as well.
    soundOnBtn = Widget<Button>(ObjectOf(soundOffBtn), "onBtn");
    musicOffBtn = Widget<Button>(maskRawImage, "Image/musicOffBtn");
    musicOnBtn = Widget<Button>(ObjectOf(musicOffBtn), "onBtn");
    settingNewHomeBtn = Widget<Button>(maskRawImage, "Image/homeBtn");
    settingNewCloseBtn = Widget<Button>(maskRawImage, "Image/closeBtn");
    pauseBtn = Widget<Button>(&self, "safeButtons/pauseBtn");
    // Saves first, then lets the music channel pick up the new setting, then redraws the switches
    // from what was stored. The listeners take a copy of this lambda because the local one is gone
    // when they run. The values are -1 for off and 0 for on.
    auto store = [this](VoiceManager::VoiceType type, int value) {
        VoiceManager::SaveVoice(type, value);
        if (type == VoiceManager::VoiceType::music)
            if (VoiceSettingManager* v = Voice()) v->SetVoice(VoiceFileType::bgMusic);
        SetSettingPanel();
    };
    using VT = VoiceManager::VoiceType;
    if (soundOffBtn) soundOffBtn->onClick.AddListener([store] { store(VT::sound, -1); });
    if (soundOnBtn) soundOnBtn->onClick.AddListener([store] { store(VT::sound, 0); });
    if (musicOffBtn) musicOffBtn->onClick.AddListener([store] { store(VT::music, -1); });
    if (musicOnBtn) musicOnBtn->onClick.AddListener([store] { store(VT::music, 0); });
    if (settingNewHomeBtn)  // the pause flag stays set; the next level scene clears it
        settingNewHomeBtn->onClick.AddListener([this] { LoadScene(scenes::startScene); });
    // Closed by a tap, the panel lets the board have the presses again: not the second half of
    // a double tap on its button.
    if (settingNewCloseBtn)
        settingNewCloseBtn->onClick.AddListener([this] {
            ui::NoteLeavingTap();
            CloseOverlay();
        });
    if (pauseBtn) pauseBtn->onClick.AddListener([this] { TogglePause(); });
    Show(settingPanelNew, false);
}

void UIManager::InitHelpAndUnlock() {
    GameObject& self = gameObject();
    helpPanel = Child(&self, "helpPanel");
    hlepCloseBtn = Widget<Button>(helpPanel, "Image/closeBtn");
    if (hlepCloseBtn)
        hlepCloseBtn->onClick.AddListener([this] {
            ui::NoteLeavingTap();
            CloseHelp();
        });
    Show(helpPanel, false);
    // No lesson over a level that is not there (unusable tables).
    if (LevelManager::CurrentRecord() && LevelManager::currentLevel() == 1 &&
        GoldManager::currentGoldCoins() == 0) {
        // Level 1 with no gold stands for a first game. The panel was hidden just above, so this
        // must come after that line. CloseHelp later clears the pause set here.
        ShowHelpPanel();
        GameManager::SetisPause(true);
        PauseChannels();
    }
    unlockThemePanel = Child(&self, "unlockThemePanel");
    unlockThemeImage = Widget<Image>(unlockThemePanel, "lightImage/themeImage");
    tipUnlockThemeName =
        Widget<Text>(unlockThemePanel, "lightImage/bgImage/caidaiImage/tipNameText");
    // The use button sits two levels above the name text: the text's parent is caidaiImage, whose
    // parent bgImage holds "useBtn".
    GameObject* nameParent = ParentOf(tipUnlockThemeName);
    useUnlockThemeBtn = Widget<Button>(nameParent ? nameParent->parent() : nullptr, "useBtn");
    noUseUnlockThemeBtn = Widget<Button>(ParentOf(useUnlockThemeBtn), "noUseBtn");
    unlockThemeEffect = Child(unlockThemePanel, "Effect");
    Show(unlockThemePanel, false);
}

// Unusable level tables leave nothing to play: the player is told so, over an empty board and a
// blank clock, and offered the way home.
void UIManager::InitDataError() {
    dataErrorPanel_ = Child(&gameObject(), "dataErrorPanel");
    Rewire(Widget<Button>(dataErrorPanel_, "bg/homeBtn"), [this] { LoadScene(scenes::startScene); });
    // The panel is shown exactly when the current level has no record, the same condition that
    // leaves the clock blank.
    Show(dataErrorPanel_, !LevelManager::CurrentRecord());
}

void UIManager::SetUIComponents() {
    SetLevelTip();
    SetGoldCoins();
    SetSettingPanel();
}

void UIManager::SetLevelTip() {
    SetText(levelNumText, std::to_string(LevelManager::currentLevel()));
    const LevelAttribute* record = LevelManager::CurrentRecord();
    // -1 means a level without a clock, either from the record or because there is none. The
    // slider and the text are then switched off, and Update leaves them alone.
    clock_ = record ? record->time : -1;
    if (clock_ == -1) {
        Show(levelTimeSlider, false);
        if (levelTimeText) levelTimeText->SetEnabled(false);
        return;
    }
    if (!levelTimeSlider) return;
    Show(levelTimeSlider, true);
    // The maximum and clock_ are set before the value, because a change of value can call
    // OnTimeChanged, which reads both.
    levelTimeSlider->maxValue = float(clock_);
    levelTimeSlider->SetValue(GameTimeManager::levelTime);
    if (!levelTimeText) return;
    levelTimeText->SetEnabled(true);
    // A whole number of seconds that a signed 16-bit value holds.
    long seconds = std::lround(levelTimeSlider->maxValue - levelTimeSlider->value());
    // The text is remembered as well as shown, so the next change within the same second is
    // recognised and neither redraws nor sounds.
    shownSeconds_ = std::to_string(std::clamp(seconds, -32768L, 32767L)) + "秒";
    levelTimeText->SetText(shownSeconds_);
}

void UIManager::Update() {
    if (!started_) return;
    // The text is not touched here; it follows from the slider's change event.
    if (clock_ != -1 && levelTimeSlider) levelTimeSlider->SetValue(GameTimeManager::levelTime);
    if (Input::GetBackKeyDown()) OnBackKey();
}

void UIManager::OnTimeChanged(float value) {
    if (!levelTimeSlider || !levelTimeText || clock_ == -1) return;
    float remaining = levelTimeSlider->maxValue - value;
    // Rounding to tenths before cutting off the fraction absorbs small float errors: 4.96 left
    // becomes 5.0 and shows 5, while 4.94 becomes 4.9 and shows 4.
    std::string text = std::to_string(long(std::trunc(RoundToTenths(remaining)))) + "秒";
    // A fractional clock changes every frame; the countdown sounds once per second shown.
    if (text == shownSeconds_) return;
    shownSeconds_ = text;
    levelTimeText->SetText(text);
    static const std::string countdown[] = {"5秒", "4秒", "3秒", "2秒", "1秒"};
    // The last five seconds match whole strings, so 15 is not mistaken for 5, and 0 makes no
    // sound.
    if (std::find(std::begin(countdown), std::end(countdown), text) == std::end(countdown)) return;
    if (VoiceSettingManager* v = Voice()) {
        // The music is paused before the countdown sound is requested, so the two do not play over
        // each other.
        if (v->musicAudioSouce) v->musicAudioSouce->Pause();
        v->SetVoice(VoiceFileType::countDownTime);
    }
    PulseTimeText();
}

// Grows the label to one and a half times its size in half a second; the kill callback then starts
// the half second back, so one pulse fills one counted second. The caller has already checked that
// the text exists.
void UIManager::PulseTimeText() {
    GameObject& label = levelTimeText->gameObject();
    Tweens::Kill(label);
    Tweens::Scale(label, 1.5f, 0.5f).OnKill([&label] { Tweens::Scale(label, 1.f, 0.5f); });
}

// The start screen writes the balance the same way.
std::string UIManager::GetGoldText() { return screens::GoldText(GoldManager::currentGoldCoins()); }

void UIManager::SetGoldCoins() { SetText(goldText, GetGoldText()); }

void UIManager::SetComboText() {
    // The old animation has to end first: its callback puts the label at rest and hides it, which
    // would undo the placing and showing below if it ran later.
    if (comboTween.IsActive()) comboTween.Kill(Complete::no);
    ComboManager* combo = ComboManager::Instance();
    if (combo && combo->comboState == ComboState::sucess)
        SetText(comboText, " x" + std::to_string(combo->ComboNum()));
    else if (combo && combo->comboState == ComboState::faild)
        SetText(comboText, "连击失败");
    GameObject* rising = ParentOf(comboText);
    if (!rising) return;
    Vector3 rest = comboTestPos;
    // The label starts five world units below its rest position, converted to canvas units, and
    // rises to it in 0.8 seconds. The callback then hides it until the next combo change.
    rising->SetLocalPosition({rest.x, rest.y - 5 * canvasUnitsPerWorldUnit, rest.z});
    rising->SetActive(true);
    comboTween = Tweens::LocalMoveY(*rising, rest.y, 0.8f).OnKill([rising, rest] {
        rising->SetLocalPosition(rest);
        rising->SetActive(false);
    });
}

// Reads the stored settings anew, so it is right after any change. With music on, the off button
// takes presses and the on button is hidden; with music off it is the reverse. Sound works the
// same way.
void UIManager::SetSettingPanel() {
    bool music = VoiceManager::onMusic();
    SetInteractable(musicOffBtn, music);
    Show(musicOnBtn, !music);
    bool sound = VoiceManager::onSound();
    SetInteractable(soundOffBtn, sound);
    Show(soundOnBtn, !sound);
    PauseChannels();
}

// The pause flag takes the overlay's new state, so the two cannot drift apart through this path.
void UIManager::TogglePause() {
    bool open = !Shown(settingPanelNew);
    Show(settingPanelNew, open);
    GameManager::SetisPause(open);
    PauseChannels();
}

void UIManager::CloseOverlay() {
    Show(settingPanelNew, false);
    GameManager::SetisPause(false);
    PauseChannels();
}

void UIManager::ShowHelpPanel() { Show(helpPanel, true); }

// Lifts the pause that the first lesson set; the channels are told last, after the flag has
// changed.
void UIManager::CloseHelp() {
    GameManager::SetisPause(false);
    Show(helpPanel, false);
    PauseChannels();
}

void UIManager::LoadScene(int index) {
    // The tap is noted before the load, so that its echo can be told from a fresh press on the
    // next screen.
    ui::NoteLeavingTap();
    SceneManager::LoadScene(index);
}

// Either panel counts as the end of a level, which lets the back key go home and keeps a loss of
// focus from opening the pause overlay.
bool UIManager::IsResultShown() const { return Shown(settIementPanel) || Shown(unlockThemePanel); }

// The first visible panel in this order takes the key, and just one action follows per press. With
// no panel up, the key pauses a running level; once the level is over it does nothing.
void UIManager::OnBackKey() {
    if (Shown(dataErrorPanel_))
        LoadScene(scenes::startScene);
    else if (IsResultShown())
        OnHome();
    else if (Shown(helpPanel))
        CloseHelp();
    else if (Shown(settingPanelNew))
        CloseOverlay();
    else if (!GameManager::isOver())
        TogglePause();
}

// Leaving the game mid-level opens the overlay, which then waits for the player's return.
void UIManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus || !started_ || GameManager::isOver()) return;
    if (Shown(settingPanelNew) || Shown(helpPanel) || IsResultShown() || Shown(dataErrorPanel_))
        return;
    // The checks above have ruled out an overlay that is already open, so the toggle can only open
    // it here.
    TogglePause();
}

// Returns the tip to its stored position, so that being disabled partway through a move does not
// leave it displaced.
void UIManager::OnDisable() {
    if (tipImage) tipImage->gameObject().SetPosition(tipImagePos);
}
