#include "play/GameManager.h"

#include "audio/VoiceSettingManager.h"
#include "data/LevelManager.h"
#include "data/LevelTables.h"
#include "data/NewsFlags.h"
#include "data/SceneIds.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "play/LevelEvents.h"
#include "play/modes/PlayModes.h"

void GameManager::SetisPause(bool v) {
    pause = v;
    Time::SetTimeScale(v ? 0.f : 1.f);
}

// The end of a level runs once; a second end in the same scene is ignored.
void GameManager::SetisOver(bool v) {
    if (v && over) return;
    over = v;
    if (v) EndLevel();
}

bool GameManager::isNewRecord() { return isRecord = NewsFlags::Get(NewsFlag::newRecord); }
void GameManager::SetisNewRecord(bool v) {
    isRecord = v;
    NewsFlags::Set(NewsFlag::newRecord, v);
}
bool GameManager::isNewTheme() { return isTheme = NewsFlags::Get(NewsFlag::newTheme); }
void GameManager::SetisNewTheme(bool v) {
    isTheme = v;
    NewsFlags::Set(NewsFlag::newTheme, v);
}
bool GameManager::isNewModel() { return isTheme = NewsFlags::Get(NewsFlag::newModel); }
void GameManager::SetisNewModel(bool v) {
    isTheme = v;
    NewsFlags::Set(NewsFlag::newModel, v);
}

bool GameManager::LoadLevelInfo() { return LevelTables::Load(PlayModes::Checks()); }

void GameManager::LoadSaveData() {
    LevelTables::CheckCurrentLevel();
    Debug::Log("金币：" + std::to_string(GoldManager::currentGoldCoins()));
    GameTimeManager::levelTime = 0;
    GameTimeManager::useTime = 0;
}

void GameManager::GetLockedTheme() { ThemeManager::RebuildUnlockTable(); }

void GameManager::Awake() {
    // Unusable tables stop the creation step; the rest of the scene then finds no level to play.
    // The flags are reset all the same: a new scene never inherits the end of the last level.
    ready_ = LoadLevelInfo();
    if (ready_) {
        LoadSaveData();
        LoadAllVoiceFiles();
    }
    sucess = false;
    over = false;
    GameTimeManager::isFirstDown = false;
    SetisPause(false);
    isRestItem = false;
    if (ComboManager* combo = ComboManager::Instance()) {
        combo->isFirstSucess = false;
        combo->comboState = ComboState::noSelect;
        combo->SetComboNum(0);
    }
    if (ready_) Debug::Log("触发");
}

void GameManager::Start() {
    GetLockedTheme();
    if (SceneManager::GetActiveSceneBuildIndex() == scenes::levelScene)
        if (VoiceSettingManager* voice = VoiceSettingManager::Instance())
            voice->SetVoice(VoiceFileType::bgMusic);
    GameTimeManager::isNewRecord = false;
}

// The clock and combo step, and the loss on time-out.
void GameManager::Update() {
    if (!ready_) return;
    const LevelAttribute* level = LevelManager::CurrentRecord();
    if (!level) return;
    if (GameTimeManager::isFirstDown && !pause && !isRestItem) {
        float dt = Time::deltaTime();
        GameTimeManager::levelTime += dt;
        GameTimeManager::useTime += dt;
        if (ComboManager* combo = ComboManager::Instance()) combo->Step(dt);
    }
    if (GameTimeManager::levelTime >= float(level->time) && !over && level->time != -1) {
        SetisSucess(false);
        SetisOver(true);
    }
}

void GameManager::EndLevel() {
    SetisPause(true);
    if (!sucess)
        LoseLevel();
    else
        WinLevel();
}

void GameManager::LoseLevel() {
    if (VoiceSettingManager* voice = VoiceSettingManager::Instance())
        voice->SetVoice(VoiceFileType::faildLevel);
    int level = LevelManager::currentLevel();
    if (GameFailedNum::faildLevel == level) {
        GameFailedNum::faildNumer += 1;
        if (GameFailedNum::faildNumer == 3) {
            LevelEvents::lost.Emit(true);
            GameFailedNum::faildNumer = 0;
            Debug::Log("小提示：回到主页换个主题试试哦！");
        } else {
            LevelEvents::lost.Emit(false);
        }
    } else {
        GameFailedNum::faildLevel = level;
        GameFailedNum::faildNumer = 1;
        LevelEvents::lost.Emit(false);
    }
}

void GameManager::WinLevel() {
    Debug::Log("过关UI展示");
    if (VoiceSettingManager* voice = VoiceSettingManager::Instance())
        voice->SetVoice(VoiceFileType::passLevel);
    if (LevelManager::PassLevel() < LevelManager::currentLevel())
        LevelManager::SetPassLevel(LevelManager::currentLevel());
    PassLevel();
    GameFailedNum::faildLevel = 0;
    GameFailedNum::faildNumer = 0;
}

// A level left in the background must not run its clock. The level screen opens its pause
// overlay then, and the player resumes from there. Other scenes have no level to pause.
void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!ready_ || over || hasFocus) return;
    if (SceneManager::GetActiveSceneBuildIndex() != scenes::levelScene) return;
    SetisPause(true);
    if (VoiceSettingManager* voice = VoiceSettingManager::Instance()) voice->SetPauseStutus();
}
