#pragma once
// The level clock and the best time of the current level.
#include "data/LevelFlags.h"

class GameTimeManager {
  public:
    static inline float& levelTime = LevelFlags::levelTime;  // AddTimer lowers it
    static inline bool isFirstDown = false;
    static inline bool isNewRecord = false;
    static inline float useTime = 0;  // seconds really played; never lowered
    static inline float levelMaxTime = 1000;

    static float currentLevelTime() { return levelTime; }
    static void SetcurrentLevelTime(float v) { levelTime = v; }
    static float currentUseTime() { return useTime; }
    static void SetcurrentUseTime(float v) { useTime = v; }
    static float LevelMaxTime();
    static void SetLevelMaxTime(float v);
};
