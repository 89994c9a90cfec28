// The cost of loading the level scene (its file read, parsed and built, plus the first frame that
// lays out the board), of reading the scene file alone, and of reading scene files of many objects.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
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

// A scene of N plain objects in a folder of its own (the shipped assets linked in): reading it
// must cost in proportion to its size, up to the refusal of too many objects.
class HugeScene {
  public:
    explicit HugeScene(int objects)
        : original_(Resources::Root()),
          root_(std::filesystem::temp_directory_path() /
                ("tt-bench-scene-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::create_directories(root_ / "Scenes");
        for (const auto& entry : fs::directory_iterator(original_))
            if (entry.path().filename() != "Scenes")
                fs::create_symlink(entry.path(), root_ / entry.path().filename());
        std::ofstream out(root_ / "Scenes/Huge.scene");
        out << R"({"objects": [)";
        for (int i = 0; i < objects; ++i)
            out << (i ? ",\n" : "") << R"({"name": "o)" << i
                << R"(", "position": [1, 2], "components": [{"type": "SpriteRenderer", "sortingOrder": 1}]})";
        out << "]}";
        Resources::SetRoot(root_);
    }
    ~HugeScene() {
        Resources::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    HugeScene(const HugeScene&) = delete;
    HugeScene& operator=(const HugeScene&) = delete;

  private:
    std::filesystem::path original_, root_;
};

void BM_ReadHugeSceneFile(benchmark::State& state) {
    Engine engine(std::make_unique<HeadlessBackend>());
    HugeScene scene(int(state.range(0)));
    LogCapture quiet;
    for (auto _ : state) benchmark::DoNotOptimize(scene_file::ReadScene("Scenes/Huge"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadHugeSceneFile)
    ->Arg(12'500)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(99'000)
    ->Arg(200'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
