/*
 * Runs the start screen from widgets found once in Awake and refreshed at every OnEnable. Hiding
 * and showing the object is therefore the way to make it reread the gold, the next level and the
 * theme, and the theme panel does just that when it closes. The start button takes its level from
 * the label on screen, stores it as the current level and loads the level scene. Update handles
 * the back key, which opens the quit panel when no other panel is up.
 */
#include "screens/StartPanel.h"

#include <charconv>

#include "board/PictureCatalogue.h"
#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "data/ScenePacks.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Packs.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"
#include "engine/ui/LeavingTap.h"
#include "engine/ui/Ui.h"
#include "play/GoldManager.h"
#include "screens/PackPicture.h"
#include "screens/ScreenLookup.h"
#include "screens/TextFormats.h"
#include "screens/ThemeLead.h"

namespace {
constexpr const char* owner = "StartPanel";

// The badge is found by position: it must stay the first child of its button.
GameObject* Badge(const Button* b) { return b ? screens::ChildAt(&b->gameObject(), 0) : nullptr; }
GameObject* ObjectOf(const Button* b) { return b ? &b->gameObject() : nullptr; }
GameObject* ParentOf(const Button* b) { return b ? b->gameObject().parent() : nullptr; }
}  // namespace

std::string StartPanel::GetGoldText() const {
    return screens::GoldText(GoldManager::currentGoldCoins());
}

// The panels lie beside this object under a common parent, so they are searched from there and not
// from this object.
GameObject* StartPanel::Sibling(const char* name) const {
    GameObject* parent = gameObject().parent();
    if (!parent) {
        Debug::LogError(std::string(owner) + ": no parent to hold \"" + name + "\"");
        return nullptr;
    }
    return screens::FindChild(parent, name, owner);
}

void StartPanel::Awake() {
    ThemeManager::TakeUnlockLeftByAWin();  // before the cover and the badges are shown
    const GameObject* self = &gameObject();
    goldCoinsText = screens::FindWidget<Text>(self, "top/RawImage/goldCoinsText", owner);
    if (goldCoinsText) {
        goldCoinsText->SetText(GetGoldText());
        // Hides the text's direct parent, the RawImage in the path. The text itself is still kept
        // up to date by OnEnable.
        screens::SetShown(goldCoinsText->gameObject().parent(), false);
    }
    centerThemeBtn = screens::FindWidget<Button>(self, "center/themeBtn", owner);
    // Searched beside the theme button. If that button is missing the root is null, and this
    // lookup logs an error of its own.
    levelBtn = screens::FindWidget<Button>(ParentOf(centerThemeBtn), "levelBtn", owner);
    screens::SetShown(Badge(levelBtn), false);
    currentLevelText =
        screens::FindWidget<Text>(ObjectOf(centerThemeBtn), "RawImage/RawImage/levelText", owner);
    startBtn = screens::FindWidget<Button>(self, "bottom/startGameBtn", owner);
    bottomThemeBtn = screens::FindWidget<Button>(self, "bottom/bg/themeBtn", owner);
    screens::SetShown(Badge(bottomThemeBtn), false);
    settingBtn = screens::FindWidget<Button>(ParentOf(bottomThemeBtn), "settingBtn", owner);
    screens::SetShown(Badge(settingBtn), false);
    homeBtn = screens::FindWidget<Button>(ParentOf(bottomThemeBtn), "homeBtn", owner);
    settingPanel = Sibling("settingPanel");
    modelPanel = Sibling("modelPanel");
    themePanel = Sibling("themePanel");
    choseLevelPanel = Sibling("choseLevelPanel");
}

void StartPanel::OnEnable() {
    // With no level passed yet, PassLevel is 0 and the level button stays hidden.
    if (levelBtn) levelBtn->gameObject().SetActive(LevelManager::PassLevel() != 0);
    if (goldCoinsText) goldCoinsText->SetText(GetGoldText());
    ShowThemePicture();
    if (currentLevelText) currentLevelText->SetText(std::to_string(LevelManager::NextLevel()));
    // The other buttons open panels through their PanelOpener, which also keeps their news dots.
    if (startBtn)
        startBtn->onClick.AddListener([this] {
            if (!ui::ClickIsEchoOfLeavingTap()) OnStartBtn();
        });
    // The pictures a player may want next come while the start screen waits for a tap.
    if (!Packs::AllAvailable()) Packs::Prefetch(scenes::PrefetchOrder());
    // And the level's own pictures are decoded meanwhile, behind the start screen's.
    if (Resources::DecodesAhead())
        Resources::DecodeAhead(ThemePicturePaths(ThemeManager::CurrentTheme()));
}

void StartPanel::ShowThemePicture() {
    std::string name(ThemeTypeName(ThemeManager::CurrentTheme()));
    // The cover carries its theme's name twice, as folder and as file: a theme named "a" gives
    // "a/a".
    std::string path = name + "/" + name;
    Debug::Log(path);
    if (!centerThemeBtn) return;
    if (auto* picture = centerThemeBtn->GetComponent<RawImage>()) {
        if (name.empty())
            picture->texture = nullptr;
        else
            screens::ShowThemePicture(picture, name, path);
        screens::ShowThemeLead(ObjectOf(centerThemeBtn), ThemeManager::CurrentTheme(), owner);
        RenderState::MarkDirty();
    }
}

// OnEnable adds the start listener again each time, so it must be removed here; otherwise one tap
// would start the level several times after the screen was reshown.
void StartPanel::OnDisable() {
    if (startBtn) startBtn->onClick.RemoveAllListeners();
}

void StartPanel::OnStartBtn() {
    // Level 1 stands when the label is missing or its text does not begin with a number, since
    // from_chars leaves the variable untouched on failure.
    int level = 1;
    if (currentLevelText) {
        const std::string& t = currentLevelText->text();
        std::from_chars(t.data(), t.data() + t.size(), level);
    }
    // The level is stored before the load begins, so the level scene finds it.
    LevelManager::SetcurrentLevel(level);
    ui::NoteLeavingTap();
    SceneManager::LoadSceneAsync(scenes::levelScene);
}

bool StartPanel::AnyPanelOpen() const {
    const GameObject* parent = gameObject().parent();
    if (!parent) return false;
    // Counting starts at 1 to pass over the first child. This screen has to be that child, or it
    // would count itself as an open panel and block the back key.
    for (size_t i = 1; i < parent->childCount(); ++i)
        if (parent->GetChild(i)->activeSelf()) return true;
    return false;
}

void StartPanel::Update() {
    if (!Input::GetBackKeyDown() || AnyPanelOpen()) return;
    GameObject* parent = gameObject().parent();
    // Looked up at the press instead of being kept from Awake. Once shown it counts as an open
    // panel, so a further press does nothing here.
    if (GameObject* quit = parent ? parent->Find("quitPanel") : nullptr)
        quit->SetActive(true);
    else
        Debug::LogError(std::string(owner) + ": no object \"quitPanel\"");
}
