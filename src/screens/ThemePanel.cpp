/*
 * Builds the list of themes from a template each time the panel is enabled and destroys it each
 * time the panel is disabled. Entries are therefore never updated in place: choosing a theme
 * stores it and switches the panel off and on, which makes a fresh list with the new mark. The
 * unlock flags come from ThemeManager, while the display name and the unlocking level come from
 * the level records. Closing the panel also restarts the start panel, so that its cover follows
 * the choice.
 */
#include "screens/ThemePanel.h"

#include <string>

#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"
#include "screens/PackPicture.h"
#include "screens/ScreenLookup.h"
#include "screens/ThemeLead.h"

namespace {
constexpr const char* owner = "ThemePanel";
constexpr const char* contentPath = "RawImage/ScrollView/Viewport/Content";
constexpr float entryScale = 0.9f;

// The records that unlock `theme` as they name it; the last one decides.
const LevelAttribute* LastUnlockingRecord(ThemeType theme) {
    // The result points into levelList, so it must not be kept past a change to that list.
    const LevelAttribute* last = nullptr;
    for (const LevelAttribute& r : LevelManager::levelList)
        if (r.autoUnlockTheme != 0 && r.unlockThemeName == ThemeTypeName(theme)) last = &r;
    return last;
}

struct EntryParts {
    Image* frame = nullptr;
    Image* top = nullptr;
    Image* bottom = nullptr;
    Text* name = nullptr;
    Text* tip = nullptr;
    GameObject* inUse = nullptr;
    Button* use = nullptr;
    GameObject* lock = nullptr;
};

// A missing "themeImage" leaves the root null; every part then comes back null and the helpers
// below skip it.
EntryParts FindParts(const GameObject& entry) {
    const GameObject* picture = screens::FindChild(&entry, "themeImage", owner);
    EntryParts p;
    p.frame = screens::FindWidget<Image>(picture, "bgKuangImage", owner);
    p.top = screens::FindWidget<Image>(picture, "bgKuangImage/topKuangImage", owner);
    p.bottom = screens::FindWidget<Image>(picture, "bgKuangImage/bottomkuangImage", owner);
    p.name = screens::FindWidget<Text>(picture, "bgKuangImage/topKuangImage/nameText", owner);
    p.tip = screens::FindWidget<Text>(picture, "bgKuangImage/bottomkuangImage/tipText", owner);
    // The in-use mark is a child of the tip, so the tip object has to stay active for the mark to
    // be seen.
    p.inUse = p.tip ? screens::FindChild(&p.tip->gameObject(), "RawImage", owner) : nullptr;
    p.use = screens::FindWidget<Button>(picture, "bgKuangImage/useBtn", owner);
    p.lock = screens::FindChild(picture, "bgKuangImage/lockImage", owner);
    return p;
}

void Paint(Text* t, Color c) {
    if (!t) return;
    t->color = c;
    RenderState::MarkDirty();
}
void SetSprite(Image* i, const Sprite* s) {
    if (i) i->SetSprite(s);
}
void ShowButton(Button* b, bool shown) {
    if (b) b->gameObject().SetActive(shown);
}
}  // namespace

void ThemePanel::Awake() {
    closeBtn = screens::FindWidget<Button>(&gameObject(), "RawImage/closeBtn", owner);
    if (closeBtn) closeBtn->onClick.AddListener([this] { Close(); });
    // A parent already set is kept; the path is searched just as a fallback.
    if (!contentParent) contentParent = screens::FindChild(&gameObject(), contentPath, owner);
    gameObject().SetActive(false);
}

// The record names the level at which the theme is available, and the player is told the one
// before it: a record for level 6 gives 5.
int ThemePanel::UnlockLevel(ThemeType theme) {
    const LevelAttribute* r = LastUnlockingRecord(theme);
    return r ? r->level - 1 : 0;
}

void ThemePanel::OnEnable() {
    if (!contentParent) return;
    // The template is dereferenced in BuildEntry, so it is checked first. With no themes to list
    // it is not needed and its absence is no error.
    if (!bgPanelPrefab && !ThemeManager::themeIsUnlockedDic.empty()) {
        Debug::LogError(std::string(owner) + ": no entry template");
        return;
    }
    for (const auto& [theme, unlocked] : ThemeManager::themeIsUnlockedDic)
        BuildEntry(theme, unlocked);
    if (contentParent->childCount() > 0) {
        // After a switch off and on within one frame, old entries may still be attached. The new
        // ones are added behind them, so the last child is still the right one.
        GameObject* last = contentParent->GetChild(contentParent->childCount() - 1);
        screens::SetShown(screens::FindChild(last, "Image", owner), false);
    }
}

void ThemePanel::BuildEntry(ThemeType theme, bool unlocked) {
    GameObject& entry = Object::Instantiate(*bgPanelPrefab, contentParent);
    entry.SetLocalScale({entryScale, entryScale, entryScale});
    std::string name(ThemeTypeName(theme));
    if (auto* picture = screens::FindWidget<Image>(&entry, "themeImage", owner)) {
        screens::ShowThemePicture(picture, name, name + "/" + name);
        screens::ShowThemeLead(&picture->gameObject(), theme, owner);
    }
    EntryParts p = FindParts(entry);
    // The listener keeps the button itself so that Use can hide it at once.
    if (p.use) p.use->onClick.AddListener([this, theme, use = p.use] { Use(theme, use); });
    if (unlocked) {
        Paint(p.name, onNameTextColor);
        Paint(p.tip, onTipTextColor);
        SetSprite(p.frame, onBgKuangImage);
        SetSprite(p.top, onTopKuangImage);
        SetSprite(p.bottom, onBottomKuangImage);
        screens::SetShown(p.lock, false);
        ShowButton(p.use, true);
    } else {
        Paint(p.name, offNameTextColor);
        Paint(p.tip, offTipTextColor);
        SetSprite(p.frame, offBgKuangImage);
        SetSprite(p.top, offTopKuangImage);
        SetSprite(p.bottom, offBottomKuangImage);
        screens::SetShown(p.lock, true);
        if (p.tip) p.tip->SetText("第 " + std::to_string(UnlockLevel(theme)) + " 关 解 锁");
        screens::SetShown(p.inUse, false);
        ShowButton(p.use, false);
    }
    // This comes after the branches above because it overrides them: the entry in use loses its
    // button and its tip text and gains the mark. The tip is emptied, not hidden, since the mark
    // hangs below it.
    if (theme == ThemeManager::CurrentTheme()) {
        ShowButton(p.use, false);
        if (p.tip) p.tip->SetText("");
        screens::SetShown(p.inUse, true);
    }
    // Without an unlocking record the template's own name text stays.
    if (const LevelAttribute* r = LastUnlockingRecord(theme))
        if (p.name) p.name->SetText(r->themeName);
}

void ThemePanel::OnDisable() {
    if (!contentParent) return;
    // Counting upwards works because Destroy is deferred: the child count does not shrink during
    // the loop.
    for (size_t i = 0; i < contentParent->childCount(); ++i) {
        GameObject* entry = contentParent->GetChild(i);
        // Destruction waits for the end of the frame; hidden, the old list no longer shows.
        entry->SetActive(false);
        Object::Destroy(entry);
    }
}

// Runs inside a click on an entry that the switch-off below condemns. The button and its listener
// survive until the end of the frame, so the call can finish.
void ThemePanel::Use(ThemeType theme, Button* useBtn) {
    ShowButton(useBtn, false);
    ThemeManager::SetCurrentTheme(theme);
    // Off runs OnDisable, which drops the old list; on runs OnEnable, which builds the new one.
    // The theme must be stored before this pair.
    gameObject().SetActive(false);
    gameObject().SetActive(true);
}

void ThemePanel::Close() {
    gameObject().SetActive(false);
    if (GameObject* parent = gameObject().parent()) {
        GameObject* start = screens::FindChild(parent, "startPanel", owner);
        // The start panel may already be active, and activating it again would not run its
        // OnEnable; hiding it first makes it reread the theme.
        screens::SetShown(start, false);
        screens::SetShown(start, true);
    }
}
