#pragma once
// The game's gateway to the preference store. No caching: every call goes to the store.
#include <string>
#include <string_view>

class GameDataSaveManager {
  public:
    static void SaveIntData(std::string_view key, int value);
    static int GetIntData(std::string_view key, int defaultValue);
    static void SaveStringData(std::string_view key, std::string_view value);
    static std::string GetStringData(std::string_view key, std::string_view defaultValue);
    static void SaveFloatData(std::string_view key, float value);
    static float GetFloatData(std::string_view key, float defaultValue);

    // Clears every key; afterwards the game reads as on its first launch.
    static void DeleteAll();

    // Per-level keys: the level number in decimal, straight followed by the suffix ("7MaxCombo").
    static std::string LevelKey(int level, std::string_view suffix);
    static constexpr std::string_view maxComboSuffix = "MaxCombo";
    static constexpr std::string_view maxTimeSuffix = "MaxTime";
    static constexpr std::string_view maxStarsSuffix = "maxStars";
    static constexpr std::string_view currentStarSuffix = "currentStar";
};
