// The cost of one frame of a running level in the headless engine, with and without a removal.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/GameManager.h"
#include "scenes/Scenes.h"

namespace {

// A store in a file of its own, as the game keeps one, removed afterwards.
struct FileStore {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tt-bench-" + std::to_string(::getpid()));
    std::unique_ptr<PreferenceStore> store;
    FileStore() {
        std::filesystem::remove_all(dir);
        store = PreferenceStore::Open(dir / "prefs.sqlite");
    }
    ~FileStore() {
        store.reset();
        std::filesystem::remove_all(dir);
    }
};

struct RunningLevel {
    LogCapture quiet;
    FileStore prefs;
    PreferenceStore* store = prefs.store.get();
    HeadlessBackend* backend;
    std::unique_ptr<Engine> engine;

    explicit RunningLevel(int level) {
        Preferences::Use(store);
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

// A whole level played to its win, one frame timed at a time: the frame of the win writes the
// most keys (stars, best time, gold, the next level) and is the one a player could feel.
void BM_WorstFrameOfALevelWin(benchmark::State& state) {
    RunningLevel level(static_cast<int>(state.range(0)));
    using Clock = std::chrono::steady_clock;
    double worst = 0, winFrame = 0, frames = 0, winSyncs = 0;
    int commits = 0;  // each committed transaction is one sync of the file
    level.store->SetCommitHook([&] { ++commits; });
    for (auto _ : state) {
        state.PauseTiming();
        level.engine->LoadSceneNow(scenes::levelScene);
        level.engine->Step();
        state.ResumeTiming();
        for (int n = 0; !GameManager::isOver() && n < 100000; ++n) {
            if (n % 24 == 0 && !GameManager::isRestItem) level.TapLinkablePair();
            const int commitsBefore = commits;
            auto start = Clock::now();
            level.engine->Step();
            double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            worst = std::max(worst, seconds);
            if (GameManager::isOver()) {
                winFrame += seconds;
                winSyncs += commits - commitsBefore;
            }
            frames += 1;
        }
        LevelManager::SetcurrentLevel(static_cast<int>(state.range(0)));
    }
    state.counters["worst_frame_us"] = worst * 1e6;
    state.counters["win_frame_us"] = winFrame * 1e6 / double(state.iterations());
    state.counters["frames"] = frames / double(state.iterations());
    state.counters["win_frame_syncs"] = winSyncs / double(state.iterations());
    level.store->SetCommitHook({});
}
BENCHMARK(BM_WorstFrameOfALevelWin)->Arg(12)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
