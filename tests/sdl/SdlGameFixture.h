#pragma once
// The whole game in an offscreen SDL window on a fresh store, for the tests that look at its
// screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "FreshGame.h"
#include "audio/VoiceManager.h"
#include "data/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/Scenes.h"

template <class Param>
class SdlGameFixture : public ::testing::TestWithParam<Param> {
  protected:
    // Clips loaded by an earlier test belong to another audio device.
    void OpenGame(const SdlOptions& options) {
        store_ = FreshGameState();
        VoiceManager::allAudioClips.clear();
        auto backend = std::make_unique<SdlBackend>(options);
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        scenes::RegisterAll(*engine_);
    }
    void TearDown() override {
        engine_.reset();
        Preferences::Use(nullptr);
    }
    void Run(float seconds) {
        for (int i = 0; i < int(seconds * 60); ++i) engine_->Step();
    }
    // Loads `level` as the game would, then lets `tweak` change its record before it plays.
    void LoadLevel(int level, const std::function<void(LevelAttribute&)>& tweak) {
        LevelManager::SetcurrentLevel(level);
        engine_->LoadSceneNow(scenes::levelScene);
        if (tweak)
            if (LevelAttribute* rec = LevelManager::levelDic.find(level)) tweak(*rec);
    }

    std::unique_ptr<PreferenceStore> store_;
    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
};
