#pragma once
// Loading the level and play-mode tables into LevelManager, with the checks that keep bad data
// out of play.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelAttribute.h"
#include "data/PlayModeAttribute.h"

// Refuses a record: names the key and what is wrong with it; it throws, so it never returns.
using FieldFault = std::function<void(std::string_view key, const std::string& what)>;

// What the checks need of the play modes, which live above the data (play/modes/).
class PlayModeChecks {
  public:
    virtual ~PlayModeChecks() = default;
    // Modes run 1..Count().
    virtual int Count() const = 0;
    // Calls `bad` for a record its mode cannot play.
    virtual void CheckRecord(const LevelAttribute& record, const FieldFault& bad) const = 0;
};

class LevelTables {
  public:
    // The level scene's board: every tile of a level must fit on it.
    static constexpr int boardColumns = 6;
    static constexpr int boardRows = 8;
    static constexpr int maxItemNum = boardColumns * boardRows;
    static constexpr int minItemNum = 2;
    static constexpr int maxTimeLimit = 32767;
    static constexpr int noTimeLimit = -1;
    // Far above any level's reward, far below where a balance could overflow.
    static constexpr int maxBasedGoldCoins = 1'000'000;
    // Where a current level without a record goes.
    static constexpr int fallbackLevel = 10;

    // Clears the tables, reads both, checks them and fills levelList, levelDic,
    // playModeAttributeDic and maxLevel. On any fault: an error naming the file, record and key,
    // empty tables, maxLevel untouched, and false.
    static bool Load(const PlayModeChecks& modes);

    // A current level without a record in the loaded table becomes the fallback level (stored).
    static void CheckCurrentLevel();

  private:
    // Each throws TableError naming the record and key ("record 3: key \"time\": ...").
    static void CheckLevels(const std::vector<LevelAttribute>& levels,
                            const PlayModeChecks& playModes);
    static void CheckModes(const std::vector<PlayModeAttribute>& modes,
                           const std::vector<LevelAttribute>& levels, int playModeCount);
    static void CheckLevelModes(const std::vector<LevelAttribute>& levels,
                                const std::vector<PlayModeAttribute>& modes);
};
