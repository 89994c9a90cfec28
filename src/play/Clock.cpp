#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "screens/UIManager.h"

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

int GoldManager::currentGoldCoins() {
    goldCoins = GameDataSaveManager::GetIntData(currentGoldCoinsStr, 0);
    if (goldCoins <= 0) {
        Debug::Log("金币数量未存储");
        goldCoins = 0;
    }
    return goldCoins;
}

void GoldManager::SetcurrentGoldCoins(int v) {
    goldCoins = v;
    GameDataSaveManager::SaveIntData(currentGoldCoinsStr, v);
    if (UIManager* ui = UIManager::Instance()) ui->SetGoldCoins();
}

int GoldManager::SaturatedSum(long long a, long long b) {
    return int(std::clamp(a + b, (long long)std::numeric_limits<int>::min(),
                          (long long)std::numeric_limits<int>::max()));
}

void GoldManager::AddGoldCoins(int coins) {
    SetcurrentGoldCoins(SaturatedSum(coins, currentGoldCoins()));
}
