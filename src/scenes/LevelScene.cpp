/*
 * Gives the engine what it needs to build the level from its scene file. Each component class is
 * registered under the name the file uses, and the members a file may set are bound to field
 * names, some with a permitted range. The scene itself is registered last, with the list of
 * components it cannot do without.
 */
#include "scenes/LevelScene.h"

#include "audio/VoiceSettingManager.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "engine/Engine.h"
#include "engine/SceneFile.h"
#include "engine/SceneRegistry.h"
#include "play/ComboManager.h"
#include "play/DrawLine.h"
#include "play/GameManager.h"
#include "play/HintButton.h"
#include "play/JudgeLink.h"
#include "play/ThemeBackdrop.h"
#include "screens/BoardFraming.h"
#include "screens/UIManager.h"

namespace scenes {

void RegisterLevelScene(Engine& engine, int buildIndex) {
    // The start screen registers GameManager and ComboManager under these names as well, so both
    // places must keep naming the same classes.
    SceneRegistry::Register<GameManager>("GameManager");
    SceneRegistry::Register<ComboManager>("ComboManager");
    SceneRegistry::Register<JudgeLink>("JudgeLink");
    SceneRegistry::Register<judgeRules_Manager>("judgeRules_Manager");
    // Pairs are laid side by side, so a row holds an even number of tiles.
    SceneRegistry::Register<ItemManager>("ItemManager")
        .Field("RowNum", &ItemManager::RowNum)
        .Range(1, ItemManager::maxRows)
        .Field("columNum", &ItemManager::columNum)
        .Range(2, ItemManager::maxColumns, Parity::even);
    SceneRegistry::Register<DrawLine>("DrawLine");
    DrawLine::FollowBoard();
    SceneRegistry::Register<ThemeBackdrop>("ThemeBackdrop");
    SceneRegistry::Register<HintButton>("HintButton");
    // BoardFraming's own default of 24 canvas units holds until something sets the field.
    SceneRegistry::Register<BoardFraming>("BoardFraming").Field("margin", &BoardFraming::margin);
    // BoardFraming looks for these marks to learn which widgets to leave room for.
    SceneRegistry::Register<KeepClearOfBoard>("KeepClearOfBoard");
    SceneRegistry::Register<VoiceSettingManager>("VoiceSettingManager");
    // The field names are text, apart from the members they bind, so renaming a member does not
    // rename the field.
    SceneRegistry::Register<UIManager>("UIManager")
        .Field("sucessSprite", &UIManager::sucessSprite)
        .Field("faildSprite", &UIManager::faildSprite)
        .Field("newRecordSprite", &UIManager::newRecordSprite);
    // What the level is played through: a stand-in made for a missing one would be no level.
    engine.RegisterScene(
        buildIndex, "Level",
        SceneFile("Scenes/Level", {"GameManager", "ItemManager", "judgeRules_Manager", "JudgeLink",
                                   "DrawLine", "ComboManager", "UIManager"}));
}

}  // namespace scenes
