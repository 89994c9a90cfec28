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
