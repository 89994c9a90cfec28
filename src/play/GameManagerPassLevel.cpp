#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/LevelManager.h"
#include "engine/Log.h"
#include "play/BestTime.h"
#include "play/ComboManager.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "play/GoldManager.h"
#include "play/LevelEvents.h"

float RoundToTenths(float seconds) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", double(seconds));
    std::string s = text;
    if (s.find_first_of("eEn") != std::string::npos) return std::round(seconds * 10) / 10;
    bool negative = !s.empty() && s[0] == '-';
    if (negative) s.erase(0, 1);
    size_t dot = s.find('.');
    std::string whole = s.substr(0, dot);
    std::string fraction = dot == std::string::npos ? "" : s.substr(dot + 1);
    fraction.resize(2, '0');
    long long tenths =
        std::atoll(whole.c_str()) * 10 + (fraction[0] - '0') + (fraction[1] >= '5' ? 1 : 0);
    double result = double(tenths) / 10;
    return float(negative ? -result : result);
}

namespace {
int Stars(float used, const LevelAttribute& level) {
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

    int tempLevel = LevelManager::currentLevel();
    LevelManager::SetcurrentLevel(tempLevel + 1);
    LevelEvents::won.Emit(tempLevel);
}
