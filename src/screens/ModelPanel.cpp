/*
 * Lists the play modes and styles each entry by the player's progress. OnEnable walks
 * LevelManager's mode dictionary, creating entries on the first opening and reusing them by
 * position later; StateOf rates each mode, SetObjectStatus finds the entry's widgets and resets
 * its decorations, and StyleState applies the look of the state. The widget members such as
 * tipText are shared between those last two and point at the entry handled most recently, so
 * SetObjectStatus has to run before StyleState.
 */
#include "screens/ModelPanel.h"

#include <algorithm>
#include <string>

#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/RenderState.h"
#include "engine/ui/LeavingTap.h"
#include "engine/ui/Ui.h"
#include "screens/ScreenLookup.h"

namespace {
constexpr const char* owner = "ModelPanel";

void Paint(Text* t, Color c) {
    if (!t) return;
    t->color = c;
    RenderState::MarkDirty();
}
void PaintOutline(Text* t, Color c) {
    if (!t) return;
    t->outlineColor = c;
    RenderState::MarkDirty();
}
GameObject* ObjectOf(Component* c) { return c ? &c->gameObject() : nullptr; }
}  // namespace

void ModelPanel::Awake() {
    closeBtn = screens::FindWidget<Button>(&gameObject(), "RawImage/closeBtn", owner);
    if (closeBtn) closeBtn->onClick.AddListener([this] { gameObject().SetActive(false); });
    gameObject().SetActive(false);
    contentParent = screens::FindChild(&gameObject(), "Scroll View/Viewport/Content", owner);
    modelImagePrefab = Resources::LoadTemplate("Prefabs/modelbgImage");
    scrollbar = screens::FindWidget<Scrollbar>(&gameObject(), "Scroll View/Scrollbar", owner);
}

ModelPanel::LevelState ModelPanel::StateOf(const PlayModeAttribute& mode) {
    // Comes first so that every mode counts as passed once the last level is, whatever NextLevel
    // returns then.
    if (LevelManager::PassLevel() == LevelManager::maxLevel) return LevelState::pass;
    const int next = LevelManager::NextLevel();
    // For a mode of levels 11 to 20, a next level of 10 gives future, 11 to 20 gives on, and 21
    // gives pass.
    if (next < mode.startLevel) return LevelState::future;
    if (next <= mode.endLevel) return LevelState::on;
    return LevelState::pass;
}

int ModelPanel::Progress(const PlayModeAttribute& mode) {
    const int levels = mode.endLevel - mode.startLevel + 1;
    // An empty or reversed range would otherwise divide by zero or hand clamp an upper bound below
    // its lower one.
    if (levels <= 0) return 0;
    // For levels 11 to 20 with 13 passed this is 3, so 30 percent; 5 passed gives -5, clamped to
    // 0, and 25 gives 15, clamped to 10.
    const int passed = std::clamp(LevelManager::PassLevel() - mode.startLevel + 1, 0, levels);
    return passed * 100 / levels;
}

void ModelPanel::OnEnable() {
    screens::SetScrollbar(scrollbar, &gameObject(), 1);
    if (LevelManager::playModeAttributeDic.empty() || !contentParent) return;
    // Taken once before the loop, because Instantiate adds children and would flip the answer
    // after the first entry.
    bool built = contentParent->childCount() > 0;
    if (!built && !modelImagePrefab) {
        Debug::LogError(std::string(owner) + ": no template \"Prefabs/modelbgImage\"");
        return;
    }
    size_t i = 0;
    for (const auto& [key, mode] : LevelManager::playModeAttributeDic) {
        // Position i pairs a child with the i-th mode, which relies on the dictionary iterating in
        // the same order at each opening.
        GameObject* go = built ? screens::ChildAt(contentParent, i)
                               : &Object::Instantiate(*modelImagePrefab, contentParent);
        if (go) SetObjectStatus(*go, StateOf(mode), mode);
        ++i;
    }
}

void ModelPanel::SetObjectStatus(GameObject& go, LevelState levelState,
                                 const PlayModeAttribute& playModeAttribute) {
    Image* root = go.GetComponent<Image>();
    passLevelImage = screens::FindWidget<Image>(&go, "passLevelImage", owner);
    // The decorations are hidden first because a reused entry may still show those of its earlier
    // state; StyleState then reveals just the one that fits.
    screens::SetShown(ObjectOf(passLevelImage), false);
    tipLevelText = screens::FindWidget<Text>(&go, "tipLevelText", owner);
    modelNameText = screens::FindWidget<Text>(&go, "modelNameText", owner);
    tipText = screens::FindWidget<Text>(&go, "progressImg/tipText", owner);
    GameObject* progressBar = tipText ? tipText->gameObject().parent() : nullptr;
    screens::SetShown(progressBar, false);
    suoImage = screens::FindWidget<Image>(&go, "suoImage", owner);
    screens::SetShown(ObjectOf(suoImage), false);
    if (tipLevelText)
        tipLevelText->SetText(std::to_string(playModeAttribute.startLevel) + "-" +
                              std::to_string(playModeAttribute.endLevel) + "关");
    if (modelNameText) modelNameText->SetText(playModeAttribute.playModeName);
    StyleState(go, root, levelState, playModeAttribute);
}

void ModelPanel::StyleState(GameObject& go, Image* root, LevelState levelState,
                            const PlayModeAttribute& playModeAttribute) {
    Button* button = go.GetComponent<Button>();
    GameObject* progressBar = tipText ? tipText->gameObject().parent() : nullptr;
    switch (levelState) {
        case LevelState::pass:
            if (button) button->SetEnabled(false);
            if (root) root->SetSprite(passModelSprite);
            Paint(tipLevelText, onPassTipColor);
            Paint(modelNameText, passModelNameColor);
            PaintOutline(modelNameText, onPassOutlineColor);
            screens::SetShown(ObjectOf(passLevelImage), true);
            break;
        case LevelState::on:
            if (button) {
                button->SetEnabled(true);
                // Styling runs at each opening, so without this the handlers would pile up and one
                // press would start several loads.
                button->onClick.RemoveAllListeners();
                button->onClick.AddListener([] {
                    // The level is looked up at the press, not when the entry is styled, and is
                    // set before the scene load begins.
                    LevelManager::SetcurrentLevel(LevelManager::NextLevel());
                    ui::NoteLeavingTap();
                    SceneManager::LoadSceneAsync(scenes::levelScene);
                });
            }
            if (root) root->SetSprite(onModelSprite);
            Paint(tipLevelText, onPassTipColor);
            Paint(modelNameText, onModelNameColor);
            PaintOutline(modelNameText, onPassOutlineColor);
            if (tipText)
                tipText->SetText("通 关 进 度" + std::to_string(Progress(playModeAttribute)) + "%");
            screens::SetShown(progressBar, true);
            break;
        case LevelState::future:
            if (button) button->SetEnabled(false);
            if (root) root->SetSprite(futureModelSprite);
            Paint(tipLevelText, futureTipColor);
            Paint(modelNameText, futureModelNameColor);
            PaintOutline(modelNameText, futureOutlineColor);
            screens::SetShown(ObjectOf(suoImage), true);
            break;
    }
}
