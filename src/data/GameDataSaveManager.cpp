/*
 * Forwards typed reads and writes by key straight to Preferences, so no value is held here and a
 * read sees whatever the store has now. The one piece of state is noticeGiven, which lets
 * TakeUnsavedNotice hand out its text once until ResetNotice clears it.
 */
#include "data/GameDataSaveManager.h"

#include <algorithm>

#include "engine/Prefs.h"

void GameDataSaveManager::SaveIntData(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}
int GameDataSaveManager::GetIntData(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
}
int GameDataSaveManager::GetIntDataWithin(std::string_view key, int defaultValue, int lo, int hi) {
    const int stored = GetIntData(key, defaultValue);
    // The default is clamped too, and lo must not exceed hi, as std::clamp requires. With 0..25 a
    // stored 40 reads as 25.
    const int used = std::clamp(stored, lo, hi);
    if (used != stored)
        Preferences::Current().WarnOnce(key, "的值 " + std::to_string(stored) + " 超出 " +
                                                 std::to_string(lo) + ".." + std::to_string(hi) +
                                                 "，改用 " + std::to_string(used));
    return used;
}
void GameDataSaveManager::SaveStringData(std::string_view key, std::string_view value) {
    Preferences::SetString(key, value);
}
std::string GameDataSaveManager::GetStringData(std::string_view key,
                                               std::string_view defaultValue) {
    return Preferences::GetString(key, defaultValue);
}
void GameDataSaveManager::SaveFloatData(std::string_view key, float value) {
    Preferences::SetFloat(key, value);
}
float GameDataSaveManager::GetFloatData(std::string_view key, float defaultValue) {
    return Preferences::GetFloat(key, defaultValue);
}
void GameDataSaveManager::DeleteAll() { Preferences::DeleteAll(); }

bool GameDataSaveManager::ProgressIsSaved() { return !Preferences::Current().unsaved(); }

std::string GameDataSaveManager::TakeUnsavedNotice() {
    // The store is asked again on each call until the notice is given, so a save that fails midway
    // through a run is still reported.
    if (noticeGiven || ProgressIsSaved()) return {};
    noticeGiven = true;
    return std::string(unsavedNoticeText);
}

std::string GameDataSaveManager::LevelKey(int level, std::string_view suffix) {
    return std::to_string(level) + std::string(suffix);
}
