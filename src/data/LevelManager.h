#pragma once
// The level and play-mode tables and the player's level progress. Properties read the store on
// every get, so they always show what is saved; the fields are only caches.
#include <string>
#include <string_view>
#include <vector>

#include "data/LevelAttribute.h"
#include "data/OrderedDic.h"
#include "data/PlayModeAttribute.h"

class LevelManager {
  public:
    static constexpr std::string_view currentLevelStr = "currentLevel";
    static constexpr std::string_view passLevelStr = "PassLevel";
    static constexpr std::string_view jsonFilePath = "Jsons/";
    static constexpr std::string_view levelJsonFileName = "Level";
    static constexpr std::string_view playModeFileName = "playModeName";
    static constexpr std::string_view playModelIdStr = "模式ID";
    // Until a level table is loaded.
    static constexpr int initialMaxLevel = 25;

    static inline std::vector<LevelAttribute> levelList;                    // file order
    static inline OrderedDic<int, LevelAttribute> levelDic;                 // by level
    static inline OrderedDic<int, PlayModeAttribute> playModeAttributeDic;  // by playMode
    static inline int passLevelStars = 0;
    static inline int maxPassLevelStars = 0;
    static inline int passLevel = 0;
    static inline int modelId = 0;  // highest mode reached, as last read from the store
    static inline int maxLevel = initialMaxLevel;
    static inline int level = 1;

    // Stored "currentLevel", read as 1 when 0 or below and as maxLevel when above it; the
    // clamped value is not written back. The setter stores without clamping.
    static int currentLevel();
    static void SetcurrentLevel(int value);

    // Stored "PassLevel", read within 0..maxLevel and not written back.
    static int PassLevel();
    static void SetPassLevel(int value);
    // The level the start screen offers: the one after the highest passed, or the last level
    // once all are passed.
    static int NextLevel();

    // Stars of the latest win of the current level; setting it also raises the best when beaten.
    static int PassLevelStars();
    static void SetPassLevelStars(int value);

    // Best stars of the current level. The setter compares with the latest stars, not the best.
    static int MaxPassLevelStars();
    static void SetMaxPassLevelStars(int value);

    static bool isUnlockTheme();
    // The current record's unlockThemeName when it unlocks a theme, else "".
    static std::string unlockThemeName();

    static int playModelId();
    // Only a higher mode than any reached in this run is stored; it raises the new-mode flag.
    static void SetplayModelId(int value);

    // levelDic at currentLevel, or null when there is no such record (e.g. no tables loaded).
    static const LevelAttribute* CurrentRecord();

    static void ClearTables();
    // Tables, caches and maxLevel back to their values at the start of a run.
    static void Reset();
};
