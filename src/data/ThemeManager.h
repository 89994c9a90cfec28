#pragma once
// The current tile theme, the unlock flags and the list of themes that levels unlock.
#include <string_view>

#include "data/OrderedDic.h"
#include "data/ThemeType.h"

class ThemeManager {
  public:
    static constexpr std::string_view currentThemeStr = "currentTheme";

    // Themes some level unlocks (autoUnlockTheme exactly 1), in level order, each with whether it
    // may be used.
    static inline OrderedDic<ThemeType, bool> themeIsUnlockedDic;
    static inline ThemeType currentTheme = ThemeType::Animal;

    // True when the theme may be used: an empty name (nothing to unlock) or a stored flag.
    static bool ThemeIsLocked(std::string_view name);
    static void UnLockingTheme(std::string_view name);

    // A current level that unlocks a still-locked theme unlocks it and makes it current (without
    // storing "currentTheme"); otherwise the stored theme, or the record's theme when none is.
    static ThemeType CurrentTheme();
    static void SetCurrentTheme(ThemeType value);

    // A win whose panel was never answered (the game was quit on it) leaves the current level's
    // theme locked. The start screen takes it as that panel's home button does: the theme is
    // unlocked and flagged new, and the theme in use stays, for the cover and the level alike.
    static void TakeUnlockLeftByAWin();

    // Refills themeIsUnlockedDic from the level table.
    static void RebuildUnlockTable();

    static void Reset();
};
