#pragma once
// One record of the level table, one member per JSON key.
#include <string>

#include "engine/Json.h"

struct LevelAttribute {
    int level = 0;
    int itemNum = 0;
    int time = 0;  // seconds; -1: no time limit
    int autoUnlockTheme = 0;
    std::string unlockThemeName;
    std::string themeName;
    int basedGoldCoins = 0;
    int playMode = 0;
    int randomTimes = 0;
    double minTime = 0;
    double maxTime = 0;
    double addTime = 0;
    int removeIndex = 0;

    static const JsonFields<LevelAttribute>& Fields();
};

// Pairs per event window of modes 1 to 3 (P = itemNum / 2, R = randomTimes, H = R / 2):
// mode 1 P / R, mode 2 (R + P) / R, mode 3 (H + P - 1) / R, each a float rounded half to even.
// 0 for the other modes and for randomTimes of 0 or less.
int PlayModeQuota(const LevelAttribute& record);
