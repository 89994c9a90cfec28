/*
 * Opens a panel found by name when the object's button is pressed and keeps the button's news dot
 * in step with a stored flag. Awake wires the press to Open, which calls FindPanel, clears the
 * flag and activates the panel; OnEnable reads the flag back for the dot.
 */
#include "screens/PanelOpener.h"

#include "data/NewsFlags.h"
#include "engine/Log.h"
#include "engine/ui/LeavingTap.h"
#include "engine/ui/Ui.h"
#include "screens/ScreenLookup.h"

namespace {
constexpr const char* owner = "PanelOpener";
}

PanelOpener::Found PanelOpener::FindPanel() const {
    GameObject* screen = &gameObject();
    // The screen pointer trails one step behind, so it ends as the matching ancestor's child on
    // the path to this button.
    for (GameObject* at = screen->parent(); at; screen = at, at = at->parent())
        if (GameObject* found = at->Find(panel)) return {found, screen};
    return {};
}

void PanelOpener::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Debug::LogError(std::string(owner) + ": \"" + gameObject().name() + "\" has no button");
        return;
    }
    // Wired once for the object's life. A double tap that left a level or closed a dialog lands
    // here with its second half, which opens nothing.
    button->onClick.AddListener([this] {
        if (!ui::ClickIsEchoOfLeavingTap()) Open();
    });
}

void PanelOpener::OnEnable() {
    if (newsKey.empty() || newsDot.empty()) return;
    screens::SetShown(screens::FindChild(&gameObject(), newsDot, owner), NewsFlags::Get(newsKey));
}

void PanelOpener::Open() {
    Found found = FindPanel();
    if (!found.panel) {
        Debug::LogError(std::string(owner) + ": no panel \"" + panel + "\"");
        return;
    }
    // Cleared before the screen is toggled below, since that makes OnEnable read the flag again; a
    // missing panel has returned already and leaves the flag set.
    if (!newsKey.empty()) NewsFlags::Set(newsKey, false);
    found.panel->SetActive(true);
    if (!newsKey.empty()) {
        found.screen->SetActive(false);
        found.screen->SetActive(true);
    }
    if (!openLog.empty()) Debug::Log(openLog);
}
