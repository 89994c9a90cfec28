#include "scenes/StartScene.h"

#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneRegistry.h"
#include "play/ComboManager.h"
#include "play/GameManager.h"
#include "scenes/Scenes.h"
#include "screens/ChoseLevelPanel.h"
#include "screens/ModelPanel.h"
#include "screens/PanelOpener.h"
#include "screens/QuitPanel.h"
#include "screens/SettingPanel.h"
#include "screens/StartPanel.h"
#include "screens/ThemePanel.h"

namespace scenes {
namespace {

// What the start screen's files name, with the fields they set; a component without fields is
// `Plain`. A panel's button opens it (and keeps its news dot) through a `PanelOpener`, so
// nothing else in code names a panel.
template <class T>
void Plain(const char* name) {
    SceneRegistry::Register<T>(name);
}

void Opener(const char* name) {
    SceneRegistry::Register<PanelOpener>(name)
        .Field("panel", &PanelOpener::panel)
        .Field("newsKey", &PanelOpener::newsKey)
        .Field("newsDot", &PanelOpener::newsDot)
        .Field("openLog", &PanelOpener::openLog);
}

void Settings(const char* name) {
    SceneRegistry::Register<SettingPanel>(name)
        .Field("onMusicTexture", &SettingPanel::onMusicTexture)
        .Field("offMusicTexture", &SettingPanel::offMusicTexture)
        .Field("onSoundTexture", &SettingPanel::onSoundTexture)
        .Field("offSoundTexture", &SettingPanel::offSoundTexture);
}

void Levels(const char* name) {
    SceneRegistry::Register<PassLevelBtn>(name).Field("levelIndex", &PassLevelBtn::levelIndex);
}

void Modes(const char* name) {
    SceneRegistry::Register<ModelPanel>(name)
        .Field("onPassTipColor", &ModelPanel::onPassTipColor)
        .Field("futureTipColor", &ModelPanel::futureTipColor)
        .Field("onPassOutlineColor", &ModelPanel::onPassOutlineColor)
        .Field("futureOutlineColor", &ModelPanel::futureOutlineColor)
        .Field("passModelNameColor", &ModelPanel::passModelNameColor)
        .Field("onModelNameColor", &ModelPanel::onModelNameColor)
        .Field("futureModelNameColor", &ModelPanel::futureModelNameColor)
        .Field("passModelSprite", &ModelPanel::passModelSprite)
        .Field("onModelSprite", &ModelPanel::onModelSprite)
        .Field("futureModelSprite", &ModelPanel::futureModelSprite);
}

void Themes(const char* name) {
    SceneRegistry::Register<ThemePanel>(name)
        .Field("bgPanelPrefab", &ThemePanel::bgPanelPrefab)
        .Field("onBgKuangImage", &ThemePanel::onBgKuangImage)
        .Field("onTopKuangImage", &ThemePanel::onTopKuangImage)
        .Field("onBottomKuangImage", &ThemePanel::onBottomKuangImage)
        .Field("onNameTextColor", &ThemePanel::onNameTextColor)
        .Field("onTipTextColor", &ThemePanel::onTipTextColor)
        .Field("offBgKuangImage", &ThemePanel::offBgKuangImage)
        .Field("offTopKuangImage", &ThemePanel::offTopKuangImage)
        .Field("offBottomKuangImage", &ThemePanel::offBottomKuangImage)
        .Field("offNameTextColor", &ThemePanel::offNameTextColor)
        .Field("offTipTextColor", &ThemePanel::offTipTextColor);
}

struct Registration {
    const char* name;
    void (*add)(const char* name);
};

// One line for each component of the start screen.
constexpr Registration startScreen[] = {
    // The start screen fills the tables, the theme list and the sound catalogue through the
    // level lifecycle component, which starts no level there.
    {"GameManager", Plain<GameManager>},
    {"ComboManager", Plain<ComboManager>},
    {"MainAudioSource", Plain<MainAudioSource>},
    {"PanelOpener", Opener},
    // The panels.
    {"StartPanel", Plain<StartPanel>},
    {"QuitPanel", Plain<QuitPanel>},
    {"SettingPanel", Settings},
    {"ChoseLevelPanel", Plain<ChoseLevelPanel>},
    {"PassLevelBtn", Levels},
    {"ModelPanel", Modes},
    {"ThemePanel", Themes},
};

}  // namespace

void RegisterStartScene(Engine& engine) {
    for (const Registration& r : startScreen) r.add(r.name);
    engine.RegisterScene(startScene, "Start", SceneFile("Scenes/Start"));
}

}  // namespace scenes
