#pragma once
// The gold balance.
#include <string>

class GoldManager {
  public:
    static inline int goldCoins = 0;
    static inline const std::string currentGoldCoinsStr = "currentGoldCoinsStr";
    static constexpr int comboGoldStandard = 10;
    static constexpr int comboNumGoldStandard = 10;

    static int currentGoldCoins();
    static void SetcurrentGoldCoins(int v);
    static void AddGoldCoins(int goldCoins);
    static int GetPassLevelComboReward(int num) {
        return SaturatedSum(0, (long long)num * comboNumGoldStandard);
    }
    // Gold sums stop at the 32-bit limits instead of wrapping.
    static int SaturatedSum(long long a, long long b);
};

// Losses in a row of one level, for the hint on the loss panel. Not saved: every launch starts
// over.
class GameFailedNum {
  public:
    static inline int faildLevel = 0;
    static inline int faildNumer = 0;
};
