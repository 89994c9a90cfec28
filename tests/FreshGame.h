#pragma once
// Set-up shared by the tests that run whole screens: a game with nothing saved, and where the
// pictures they save to be looked at go.
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Prefs.h"

// An in-memory store put in use and the level and theme tables unloaded; keep the store alive
// for the test.
inline std::unique_ptr<PreferenceStore> FreshGameState() {
    auto store = PreferenceStore::OpenInMemory();
    Preferences::Use(store.get());
    LevelManager::Reset();
    ThemeManager::Reset();
    return store;
}

// $TT_SHOT_DIR when set, else `fallback`.
inline std::filesystem::path ShotDir(
    const std::filesystem::path& fallback = std::filesystem::temp_directory_path()) {
    const char* dir = std::getenv("TT_SHOT_DIR");
    return dir && *dir ? std::filesystem::path(dir) : fallback;
}
