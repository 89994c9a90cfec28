// The cost of one frame of a running level in the headless engine, with and without a removal.
#include <benchmark/benchmark.h>

#include <memory>

#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GameManager.h"
#include "scenes/Scenes.h"

namespace {

struct RunningLevel {
    std::unique_ptr<PreferenceStore> store = PreferenceStore::OpenInMemory();
    HeadlessBackend* backend;
    std::unique_ptr<Engine> engine;
    LogCapture quiet;

    explicit RunningLevel(int level) {
        Preferences::Use(store.get());
        LevelManager::Reset();
        ThemeManager::Reset();
        Random::Seed(7);
        auto b = std::make_unique<HeadlessBackend>();
        backend = b.get();
        engine = std::make_unique<Engine>(std::move(b));
        scenes::RegisterAll(*engine);
        LevelManager::SetcurrentLevel(level);
        engine->LoadSceneNow(scenes::levelScene);
        engine->Step();
    }
    ~RunningLevel() {
        engine.reset();
        Preferences::Use(nullptr);
    }

    Vector2 ScreenOf(GameObject& tile) {
        return Object::Find("GameCamera")
            ->GetComponent<Camera>()
            ->WorldToScreenPoint(tile.position());
    }

    bool TapLinkablePair() {
        auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
        if (pairs.empty()) return false;
        backend->Tap(ScreenOf(*pairs.front().first));
        backend->Tap(ScreenOf(*pairs.front().second));
        return true;
    }
};

void BM_IdleFrameOfAFullBoard(benchmark::State& state) {
    RunningLevel level(12);
    for (auto _ : state) level.engine->Step();
}
BENCHMARK(BM_IdleFrameOfAFullBoard);

// Each iteration is the 20 frames of one pair: two taps, the link line, the removal and its
// dead-end test; the result is divided by 20 for the cost of one such frame.
void BM_FramesWithARemoval(benchmark::State& state) {
    RunningLevel level(12);
    for (auto _ : state) {
        state.PauseTiming();
        if (ItemManager::Instance()->itemObjects.size() < 4 || !level.TapLinkablePair()) {
            level.engine->LoadSceneNow(scenes::levelScene);
            level.engine->Step();
            level.TapLinkablePair();
        }
        state.ResumeTiming();
        for (int i = 0; i < 20; ++i) level.engine->Step();
    }
    state.counters["seconds_per_frame"] = benchmark::Counter(
        20, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FramesWithARemoval);

}  // namespace
