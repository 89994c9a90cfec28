/*
 * Asks whether to quit: one button closes the panel and the other ends the application. Start
 * hides the panel, and OnEnable wires both buttons at each showing.
 */
#include "screens/QuitPanel.h"

#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/ui/LeavingTap.h"
#include "engine/ui/Ui.h"
#include "screens/ScreenLookup.h"

namespace {
constexpr const char* owner = "QuitPanel";

void SetListener(bool on) {
    if (auto* listener = Object::FindObjectOfType<AudioListener>()) listener->SetEnabled(on);
}
}  // namespace

void QuitPanel::Start() { gameObject().SetActive(false); }

void QuitPanel::OnEnable() {
    Button* close = screens::FindWidget<Button>(&gameObject(), "bg/closeBtn", owner);
    Button* ok = screens::FindWidget<Button>(&gameObject(), "bg/okBtn", owner);
    if (close) {
        // OnEnable can run many times, so old handlers go first; otherwise they would add up with
        // each showing.
        close->onClick.RemoveAllListeners();
        close->onClick.AddListener([this] { OnClose(); });
    }
    if (ok) {
        ok->onClick.RemoveAllListeners();
        ok->onClick.AddListener([this] { OnOk(); });
    }
}

void QuitPanel::OnClose() {
    // Noted so that PanelOpener can ignore a double tap's second press on a button behind the
    // panel.
    ui::NoteLeavingTap();
    SetListener(true);
    gameObject().SetActive(false);
}

void QuitPanel::OnOk() {
    SetListener(false);
    Application::Quit();
}
