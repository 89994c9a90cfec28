#include "data/LevelManager.h"

#include <algorithm>

#include "data/GameDataSaveManager.h"
#include "data/NewsFlags.h"
#include "engine/Log.h"

namespace {
std::string CurrentLevelKey(std::string_view suffix) {
    return GameDataSaveManager::LevelKey(LevelManager::currentLevel(), suffix);
}
// Stars are 0 to 3; a save written elsewhere may hold any number, and one above 3 would stand
// as a best that no win could ever beat. Such a value reads as none.
int StarsRead(std::string_view suffix) {
    const int stored = GameDataSaveManager::GetIntData(CurrentLevelKey(suffix), 0);
    return stored >= 0 && stored <= 3 ? stored : 0;
}
}  // namespace

int LevelManager::currentLevel() {
    // Not told in the log: one above the last level is what winning the last level stores.
    level = GameDataSaveManager::GetIntData(currentLevelStr, 1);
    if (level > maxLevel)
        level = maxLevel;
    else if (level <= 0)
        level = 1;
    return level;
}

// Stores the value as given; the range is applied when currentLevel() next reads it.
void LevelManager::SetcurrentLevel(int value) {
    level = value;
    GameDataSaveManager::SaveIntData(currentLevelStr, value);
}

int LevelManager::PassLevel() {
    // A store made elsewhere may hold any number; screens build one entry per passed level.
    passLevel = GameDataSaveManager::GetIntDataWithin(passLevelStr, 0, 0, maxLevel);
    return passLevel;
}

int LevelManager::NextLevel() { return std::min(PassLevel() + 1, maxLevel); }

void LevelManager::SetPassLevel(int value) {
    passLevel = value;
    GameDataSaveManager::SaveIntData(passLevelStr, value);
}

int LevelManager::PassLevelStars() {
    passLevelStars = StarsRead(GameDataSaveManager::currentStarSuffix);
    return passLevelStars;
}

void LevelManager::SetPassLevelStars(int value) {
    // The best has to be raised before the current stars are stored, because SetMaxPassLevelStars
    // compares with the stored current stars. With 1 star stored and 3 won, 1 < 3 saves the new
    // best; had the 3 been stored first, 3 < 3 would skip it.
    if (MaxPassLevelStars() < value) {
        SetMaxPassLevelStars(value);
        Debug::Log("存储MaxStars" + std::to_string(MaxPassLevelStars()));
    }
    passLevelStars = value;
    GameDataSaveManager::SaveIntData(CurrentLevelKey(GameDataSaveManager::currentStarSuffix),
                                     value);
}

int LevelManager::MaxPassLevelStars() {
    maxPassLevelStars = StarsRead(GameDataSaveManager::maxStarsSuffix);
    return maxPassLevelStars;
}

void LevelManager::SetMaxPassLevelStars(int value) {
    if (PassLevelStars() < value) {
        maxPassLevelStars = value;
        GameDataSaveManager::SaveIntData(CurrentLevelKey(GameDataSaveManager::maxStarsSuffix),
                                         value);
    }
}

bool LevelManager::isUnlockTheme() {
    const LevelAttribute* record = CurrentRecord();
    return record && record->autoUnlockTheme != 0;
}

std::string LevelManager::unlockThemeName() {
    // isUnlockTheme() is true only when a record was found, so the second lookup can be
    // dereferenced.
    return isUnlockTheme() ? CurrentRecord()->unlockThemeName : std::string();
}

int LevelManager::playModelId() {
    modelId = GameDataSaveManager::GetIntData(playModelIdStr, 0);
    return modelId;
}

// Compared with the stored mode, not only this run's: a mode reached in an earlier run is not new.
void LevelManager::SetplayModelId(int value) {
    if (playModelId() >= value) return;
    modelId = value;
    NewsFlags::Set(NewsFlag::newModel, true);
    GameDataSaveManager::SaveIntData(playModelIdStr, value);
}

const LevelAttribute* LevelManager::CurrentRecord() { return levelDic.find(currentLevel()); }

void LevelManager::ClearTables() {
    playModeAttributeDic.clear();
    levelDic.clear();
    levelList.clear();
}

// Resets memory only. Saved progress stays in the store, and the getters bring it back on their
// next call.
void LevelManager::Reset() {
    ClearTables();
    passLevelStars = 0;
    maxPassLevelStars = 0;
    passLevel = 0;
    modelId = 0;
    maxLevel = initialMaxLevel;
    level = 1;
}
