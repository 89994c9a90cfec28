/*
 * Taps level screen buttons by injected input, after checking that a tap at the button's centre
 * would reach it.
 */
#include "autoplay/AutoPlayerPanels.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"
#include "play/GameManager.h"
#include "screens/UIManager.h"

namespace autoplay {

bool PressButton(Engine& engine, const Button* button) {
    if (!button || !button->isActiveAndEnabled() || !button->interactable) return false;
    auto* rt = button->GetComponent<RectTransform>();
    if (!rt) return false;
    Rect r = rt->CanvasRect();
    Vector2 centre{r.x + r.w / 2, r.y + r.h / 2};
    // The hit may land on a child such as a label, so the nearest Button up the parent chain
    // counts; a covering object leads to another button or none.
    const Button* under = nullptr;
    for (GameObject* o = UiEvents::HitTest(engine.world(), centre); o && !under; o = o->parent())
        under = o->GetComponent<Button>();
    if (under != button) return false;
    engine.InjectPress(Screen::CanvasToScreen(centre));
    engine.InjectRelease();
    return true;
}

UIManager* LevelScreen() { return Object::FindObjectOfType<UIManager>(); }

bool CloseBlockingPanel(Engine& engine) {
    UIManager* ui = LevelScreen();
    if (!ui || GameManager::isOver()) return false;
    // Help comes first; with both panels open, the settings panel waits for a later call. An open
    // panel whose button cannot be tapped also gives false.
    if (ui->helpPanel && ui->helpPanel->activeSelf()) return PressButton(engine, ui->hlepCloseBtn);
    if (ui->settingPanelNew && ui->settingPanelNew->activeSelf())
        return PressButton(engine, ui->settingNewCloseBtn);
    return false;
}

}  // namespace autoplay
