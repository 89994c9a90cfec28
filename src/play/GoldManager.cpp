/*
 * Keeps the gold balance in the save data: a read fetches the saved number again, and a write
 * saves before it emits goldChanged, so listeners can read the new balance.
 */
#include "play/GoldManager.h"

#include <algorithm>
#include <limits>

#include "data/GameDataSaveManager.h"
#include "engine/Log.h"
#include "play/LevelEvents.h"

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
    LevelEvents::goldChanged.Emit();
}

// Adding in 64 bits leaves room to clamp: 2147483640 + 10 gives 2147483647.
int GoldManager::SaturatedSum(long long a, long long b) {
    return int(std::clamp(a + b, (long long)std::numeric_limits<int>::min(),
                          (long long)std::numeric_limits<int>::max()));
}

void GoldManager::AddGoldCoins(int coins) {
    SetcurrentGoldCoins(SaturatedSum(coins, currentGoldCoins()));
}
