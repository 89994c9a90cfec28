#pragma once
// The game's gateway to the preference store. No caching here: every call goes to the store,
// which keeps every value in memory and writes through to its file.
#include <string>
#include <string_view>

class GameDataSaveManager {
  public:
    static void SaveIntData(std::string_view key, int value);
    static int GetIntData(std::string_view key, int defaultValue);
    // The stored integer read within lo..hi: beyond them it reads as the nearer bound, and the
    // first such read says in the log what was found and what is used. Nothing is rewritten.
    static int GetIntDataWithin(std::string_view key, int defaultValue, int lo, int hi);
    static void SaveStringData(std::string_view key, std::string_view value);
    static std::string GetStringData(std::string_view key, std::string_view defaultValue);
    static void SaveFloatData(std::string_view key, float value);
    static float GetFloatData(std::string_view key, float defaultValue);

    // Clears every key; afterwards the game reads as on its first launch.
    static void DeleteAll();

    // False when progress cannot be saved in this run (the save could not be opened or written;
    // play goes on with every value kept in memory).
    static bool ProgressIsSaved();
    // What to tell the player, once per run: the notice text the first time progress is found
    // unsaved, "" before that and ever after. The level screen shows it.
    static std::string TakeUnsavedNotice();
    static constexpr std::string_view unsavedNoticeText =
        "无法保存游戏进度：存档无法写入，本次游戏的进度在退出后不会保留。";
    static void ResetNotice() { noticeGiven = false; }

    // Per-level keys: the level number in decimal, straight followed by the suffix ("7MaxCombo").
    static std::string LevelKey(int level, std::string_view suffix);
    static constexpr std::string_view maxComboSuffix = "MaxCombo";
    static constexpr std::string_view maxTimeSuffix = "MaxTime";
    static constexpr std::string_view maxStarsSuffix = "maxStars";
    static constexpr std::string_view currentStarSuffix = "currentStar";

  private:
    static inline bool noticeGiven = false;
};
