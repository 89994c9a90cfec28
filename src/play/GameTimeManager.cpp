#include "play/GameTimeManager.h"

#include <cmath>
#include <string>

#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"

namespace {
constexpr float shortestRecord = 0.1f;

std::string MaxTimeKey() {
    return GameDataSaveManager::LevelKey(LevelManager::currentLevel(),
                                         GameDataSaveManager::maxTimeSuffix);
}
}  // namespace

float GameTimeManager::LevelMaxTime() {
    std::string key = MaxTimeKey();
    Debug::LogWarning(key);
    levelMaxTime = GameDataSaveManager::GetFloatData(key, 1000);
    // A save from elsewhere may hold a time no win can beat or reach (below the tenth of a second
    // a record is rounded to, or infinite): it reads as no record, so the next win sets a true one.
    if (!(levelMaxTime >= shortestRecord && std::isfinite(levelMaxTime))) levelMaxTime = 1000;
    return levelMaxTime;
}

void GameTimeManager::SetLevelMaxTime(float v) {
    levelMaxTime = v;
    GameDataSaveManager::SaveFloatData(MaxTimeKey(), v);
}
