/*
 * Passes typed reads and writes straight to Preferences, builds the per-level keys and hands out
 * the warning about unsaved progress. The only state held here is the flag that the warning was
 * given; it lives in memory, so DeleteAll leaves it as it is.
 */
#include "data/GameDataSaveManager.h"

#include "platform/Prefs.h"

void GameDataSaveManager::SaveIntData(std::string_view key, int value) {
    Preferences::SetInt(key, value);
}
int GameDataSaveManager::GetIntData(std::string_view key, int defaultValue) {
    return Preferences::GetInt(key, defaultValue);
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
    // The flag is set only when the text is really handed out, so calls made while saving still
    // works do not use up the notice.
    if (noticeGiven || ProgressIsSaved()) return {};
    noticeGiven = true;
    return std::string(unsavedNoticeText);
}

std::string GameDataSaveManager::LevelKey(int level, std::string_view suffix) {
    return std::to_string(level) + std::string(suffix);
}
