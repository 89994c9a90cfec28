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

void RegisterPanels() {
    SceneRegistry::Register<StartPanel>("StartPanel");
    SceneRegistry::Register<QuitPanel>("QuitPanel");
    SceneRegistry::Register<SettingPanel>("SettingPanel")
        .Field("onMusicTexture", &SettingPanel::onMusicTexture)
        .Field("offMusicTexture", &SettingPanel::offMusicTexture)
        .Field("onSoundTexture", &SettingPanel::onSoundTexture)
        .Field("offSoundTexture", &SettingPanel::offSoundTexture);
    SceneRegistry::Register<MainAudioSource>("MainAudioSource");
    SceneRegistry::Register<PanelOpener>("PanelOpener")
        .Field("panel", &PanelOpener::panel)
        .Field("newsKey", &PanelOpener::newsKey)
        .Field("newsDot", &PanelOpener::newsDot)
        .Field("openLog", &PanelOpener::openLog);
    SceneRegistry::Register<ChoseLevelPanel>("ChoseLevelPanel");
    SceneRegistry::Register<PassLevelBtn>("PassLevelBtn")
        .Field("levelIndex", &PassLevelBtn::levelIndex);
}

void RegisterLists() {
    SceneRegistry::Register<ModelPanel>("ModelPanel")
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
    SceneRegistry::Register<ThemePanel>("ThemePanel")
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

}  // namespace

void RegisterStartScene(Engine& engine) {
    // The start screen fills the tables, the theme list and the sound catalogue through the
    // level lifecycle component, which starts no level there.
    SceneRegistry::Register<GameManager>("GameManager");
    SceneRegistry::Register<ComboManager>("ComboManager");
    RegisterPanels();
    RegisterLists();
    engine.RegisterScene(startScene, "Start", SceneFile("Scenes/Start"));
}

}  // namespace scenes
