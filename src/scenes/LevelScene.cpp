/*
 * Ties the names used in the level's scene file to C++ components, then registers the scene under
 * the index the caller picks. The strings must match the file, as the compiler checks the member
 * pointers but not the names.
 */
#include "scenes/LevelScene.h"

#include "audio/VoiceSettingManager.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "platform/Engine.h"
#include "platform/SceneFile.h"
#include "platform/SceneRegistry.h"
#include "play/ComboManager.h"
#include "play/DrawLine.h"
#include "play/GameManager.h"
#include "play/HintButton.h"
#include "play/JudgeLink.h"
#include "play/ThemeBackdrop.h"
#include "screens/UIManager.h"

namespace scenes {

void RegisterLevelScene(Engine& engine, int buildIndex) {
    SceneRegistry::Register<GameManager>("GameManager");
    SceneRegistry::Register<ComboManager>("ComboManager");
    SceneRegistry::Register<JudgeLink>("JudgeLink");
    // JudgeLink needs this and the ItemManager at run time: without the board a linked pair is not
    // removed, and without the rules the sequence stops before it can declare a win.
    SceneRegistry::Register<judgeRules_Manager>("judgeRules_Manager");
    SceneRegistry::Register<ItemManager>("ItemManager")
        .Field("RowNum", &ItemManager::RowNum)
        .Field("columNum", &ItemManager::columNum);
    SceneRegistry::Register<DrawLine>("DrawLine");
    SceneRegistry::Register<ThemeBackdrop>("ThemeBackdrop");
    SceneRegistry::Register<HintButton>("HintButton");
    SceneRegistry::Register<VoiceSettingManager>("VoiceSettingManager");
    SceneRegistry::Register<UIManager>("UIManager")
        .Field("sucessSprite", &UIManager::sucessSprite)
        .Field("faildSprite", &UIManager::faildSprite)
        .Field("newRecordSprite", &UIManager::newRecordSprite);
    engine.RegisterScene(buildIndex, "Level", SceneFile("Scenes/Level"));
}

}  // namespace scenes
