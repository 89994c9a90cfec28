// The cost of loading the level scene (its file read, parsed and built, plus the first frame that
// lays out the board), and of reading the scene file alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/SceneFile.h"
#include "platform/headless/HeadlessBackend.h"
#include "scenes/Scenes.h"

namespace {

void BM_LoadLevelScene(benchmark::State& state) {
    auto store = PreferenceStore::OpenInMemory();
    Preferences::Use(store.get());
    LevelManager::Reset();
    ThemeManager::Reset();
    Random::Seed(7);
    LogCapture quiet;
    {
        Engine engine(std::make_unique<HeadlessBackend>());
        engine.SetRenderEnabled(false);
        scenes::RegisterAll(engine);
        LevelManager::SetcurrentLevel(12);
        for (auto _ : state) {
            engine.LoadSceneNow(scenes::levelScene);
            engine.Step();
        }
    }
    Preferences::Use(nullptr);
}
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelSceneFile(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    scenes::RegisterAll(engine);
    for (auto _ : state) benchmark::DoNotOptimize(scene_file::ReadScene("Scenes/Level"));
}
BENCHMARK(BM_ReadLevelSceneFile)->Unit(benchmark::kMicrosecond);

}  // namespace
