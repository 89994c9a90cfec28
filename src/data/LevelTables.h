#pragma once
// Loading the level and play-mode tables into LevelManager, with the checks that keep bad data
// out of play.
#include <vector>

#include "data/LevelAttribute.h"
#include "data/PlayModeAttribute.h"

class LevelTables {
  public:
    // The level scene's board: every tile of a level must fit on it.
    static constexpr int boardColumns = 6;
    static constexpr int boardRows = 8;
    static constexpr int maxItemNum = boardColumns * boardRows;
    static constexpr int minItemNum = 2;
    static constexpr int maxTimeLimit = 32767;
    static constexpr int noTimeLimit = -1;
    static constexpr int playModeCount = 5;
    // Far above any level's reward, far below where a balance could overflow.
    static constexpr int maxBasedGoldCoins = 1'000'000;
    // Where a current level without a record goes.
    static constexpr int fallbackLevel = 10;

    // Clears the tables, reads both, checks them and fills levelList, levelDic,
    // playModeAttributeDic and maxLevel. On any fault: an error naming the file, record and key,
    // empty tables, maxLevel untouched, and false.
    static bool Load();

    // A current level without a record in the loaded table becomes the fallback level (stored).
    static void CheckCurrentLevel();

  private:
    // Each throws TableError naming the record and key ("record 3: key \"time\": ...").
    static void CheckLevels(const std::vector<LevelAttribute>& levels);
    static void CheckModes(const std::vector<PlayModeAttribute>& modes,
                           const std::vector<LevelAttribute>& levels);
    static void CheckLevelModes(const std::vector<LevelAttribute>& levels,
                                const std::vector<PlayModeAttribute>& modes);
};
