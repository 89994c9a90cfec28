/*
 * Keeps the theme in use and the unlock flags, with saved preferences as the lasting record and
 * static members as the copy in memory. A flag is an integer saved under the theme's own name, and
 * the choice is saved as a name. ThemeIsLocked answers true for a usable theme, so the branches
 * that test it unlock only when it is false.
 */
#include "data/ThemeManager.h"

#include <string>

#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/NewsFlags.h"
#include "engine/Log.h"

bool ThemeManager::ThemeIsLocked(std::string_view name) {
    return name.empty() || GameDataSaveManager::GetIntData(name, 0) != 0;
}

void ThemeManager::UnLockingTheme(std::string_view name) {
    GameDataSaveManager::SaveIntData(name, 1);
}

ThemeType ThemeManager::CurrentTheme() {
    const std::string toUnlock = LevelManager::unlockThemeName();
    if (ThemeIsLocked(toUnlock)) {
        const LevelAttribute* record = LevelManager::CurrentRecord();
        std::string stored = GameDataSaveManager::GetStringData(
            currentThemeStr, record ? record->unlockThemeName : std::string());
        // Nothing chosen and nothing named by the level: the first theme, without an error.
        currentTheme =
            stored.empty() ? ThemeType::Animal : ParseThemeTypeOrAnimal(stored, currentThemeStr);
        // Storing the result makes a level's default the lasting choice and replaces an unknown
        // name with Animal.
        GameDataSaveManager::SaveStringData(currentThemeStr, ThemeTypeName(currentTheme));
    } else {
        // Once this flag is set, the next call for the same level takes the branch above and reads
        // the stored theme.
        UnLockingTheme(toUnlock);
        currentTheme = ParseThemeTypeOrAnimal(toUnlock, "unlockThemeName");
    }
    return currentTheme;
}

void ThemeManager::TakeUnlockLeftByAWin() {
    // At level 5 a PassLevel of 3 ends the method (3 < 4), while 4 goes on.
    const int level = LevelManager::currentLevel();
    const LevelAttribute* record = LevelManager::CurrentRecord();
    // Level 1's theme is the first one, unlocked by the first read: nothing to tell.
    if (!record || level <= 1 || LevelManager::PassLevel() < level - 1) return;
    // An empty name counts as usable, so a level without a theme ends here too.
    if (ThemeIsLocked(record->unlockThemeName)) return;
    UnLockingTheme(record->unlockThemeName);
    NewsFlags::Set(NewsFlag::newTheme, true);
    Debug::Log("解锁新主题：" + record->unlockThemeName);
}

void ThemeManager::SetCurrentTheme(ThemeType value) {
    currentTheme = value;
    GameDataSaveManager::SaveStringData(currentThemeStr, ThemeTypeName(value));
}

// The flags are read once, here; UnLockingTheme leaves the table alone, so a later unlock shows
// after the next rebuild.
void ThemeManager::RebuildUnlockTable() {
    themeIsUnlockedDic.clear();
    const int count = static_cast<int>(LevelManager::levelDic.size());
    for (int n = 1; n <= count; ++n) {
        const LevelAttribute* record = LevelManager::levelDic.find(n);
        if (!record || record->autoUnlockTheme != 1) continue;
        ThemeType theme = ParseThemeTypeOrAnimal(record->unlockThemeName, "unlockThemeName");
        // The first level naming a theme decides its place.
        themeIsUnlockedDic.add(theme, ThemeIsLocked(ThemeTypeName(theme)));
    }
}

// Clears memory only; the saved flags and choice stay.
void ThemeManager::Reset() {
    themeIsUnlockedDic.clear();
    currentTheme = ThemeType::Animal;
}
