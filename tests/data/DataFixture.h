#pragma once
// A temporary SQLite store and a temporary assets root for the data tests; the static game
// state is reset around each test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "data/LevelAttribute.h"
#include "data/LevelManager.h"
#include "data/PlayModeAttribute.h"
#include "data/ThemeManager.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"

class DataFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("tt-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        store_ = PreferenceStore::Open(dir_ / "prefs.sqlite");
        ASSERT_FALSE(store_->inMemory());
        Preferences::Use(store_.get());
        oldRoot_ = Resources::Root();
        LevelManager::Reset();
        ThemeManager::Reset();
    }

    void TearDown() override {
        LevelManager::Reset();
        ThemeManager::Reset();
        Resources::SetRoot(oldRoot_);
        Preferences::Use(nullptr);
        store_.reset();
        std::filesystem::remove_all(dir_);
    }

    PreferenceStore& store() { return *store_; }

    // Puts records straight into LevelManager, as a loaded table would.
    static void InstallLevels(const std::vector<LevelAttribute>& levels) {
        LevelManager::ClearTables();
        LevelManager::levelList = levels;
        for (const auto& r : levels) LevelManager::levelDic.add(r.level, r);
        LevelManager::maxLevel = static_cast<int>(levels.size());
    }

    // Plain mode-4 levels 1..count; tests change the fields they are about.
    static std::vector<LevelAttribute> PlainLevels(int count) {
        std::vector<LevelAttribute> levels;
        for (int n = 1; n <= count; ++n) {
            LevelAttribute r;
            r.level = n;
            r.itemNum = 8;
            r.time = 60;
            r.basedGoldCoins = 10;
            r.playMode = 4;
            r.minTime = 10;
            r.maxTime = 20;
            r.addTime = 2;
            levels.push_back(r);
        }
        return levels;
    }

    // Writes the two tables under a fresh assets root and points the loader at it.
    void WriteTables(const std::string& levelJson, const std::string& modeJson) {
        auto root = dir_ / ("assets-" + std::to_string(roots_++));
        std::filesystem::create_directories(root / "Jsons");
        if (!levelJson.empty()) std::ofstream(root / "Jsons" / "Level.json") << levelJson;
        if (!modeJson.empty()) std::ofstream(root / "Jsons" / "playModeName.json") << modeJson;
        Resources::SetRoot(root);
    }

    std::filesystem::path dir_;

  private:
    std::unique_ptr<PreferenceStore> store_;
    std::filesystem::path oldRoot_;
    int roots_ = 0;
};
