/*
 * Settles a won level: rates the time, updates the best time, pays the gold, moves on to the next
 * level and then announces the win. The best time is keyed by the current level, so the record is
 * settled before the number advances.
 */
#include "play/GameManager.h"

#include "data/LevelManager.h"
#include "engine/Log.h"
#include "play/BestTime.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "play/LevelEvents.h"

namespace {
int Stars(float used, const LevelAttribute& level) {
    // With minTime 30 and maxTime 60, 29.9 s earns 3, both 30 and 60 earn 2, and 60.1 earns 1.
    if (used < float(level.minTime)) {
        Debug::Log("3星");
        return 3;
    }
    if (used <= float(level.maxTime)) {
        Debug::Log("2星");
        return 2;
    }
    Debug::Log("一星");
    return 1;
}
}  // namespace

void GameManager::PassLevel() {
    const LevelAttribute* level = LevelManager::CurrentRecord();
    if (!level) return;
    float used = GameTimeManager::useTime;
    LevelManager::SetPassLevelStars(Stars(used, *level));

    // With no saved time this reads 1000, so a first win under 1000 s counts as a record.
    if (GameTimeManager::LevelMaxTime() > used) {
        GameTimeManager::SetLevelMaxTime(RoundToTenths(used));
        GameTimeManager::isNewRecord = true;
    } else {
        GameTimeManager::isNewRecord = false;
    }

    GoldManager::AddGoldCoins(level->basedGoldCoins);
    ComboManager* combo = ComboManager::Instance();
    GoldManager::AddGoldCoins(
        GoldManager::GetPassLevelComboReward(combo ? combo->MaxComboNum() : 0));

    // Listeners get the number of the level just won, though currentLevel is already one higher.
    int tempLevel = LevelManager::currentLevel();
    LevelManager::SetcurrentLevel(tempLevel + 1);
    LevelEvents::won.Emit(tempLevel);
}
