// The dead-end test and the scatter on the level's 6 x 8 board, laid out through the real template,
// and the dead-end test on the bare board value that the scene's test asks.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "board/Board.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/TemplatePaths.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "platform/headless/HeadlessBackend.h"
#include "play/DrawLine.h"

namespace {

// Lays out a level with a chosen number of tiles in a scene built in code, then hands out its
// board objects. It works through process-wide state (the preferences in use, the level table, the
// theme, the random seed), so two of these must not be alive at once.
class LevelBoard {
  public:
    explicit LevelBoard(int itemNum) : store_(PreferenceStore::OpenInMemory()) {
        Preferences::Use(store_.get());
        LevelManager::Reset();
        LevelAttribute record;
        record.level = 1;
        record.itemNum = itemNum;
        // The tile count reaches the board through this level record, so it has to be in the table
        // and selected before the scene loads.
        LevelManager::levelDic.add(1, record);
        LevelManager::SetcurrentLevel(1);
        ThemeManager::SetCurrentTheme(ThemeType::Animal);
        // A fixed seed gives each run the same layout, which keeps timings comparable between
        // runs.
        Random::Seed(42);
        DrawLine::FollowBoard();
        engine_ = std::make_unique<Engine>(std::make_unique<HeadlessBackend>());
        engine_->SetRenderEnabled(false);
        engine_->RegisterScene(2, "Level", [](World& world) {
            world.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
            world.CreateObject("judgeRules_Manager").AddComponent<judgeRules_Manager>();
            GameObject& theme = world.CreateObject("ThemeSprite");
            theme.AddComponent<SpriteRenderer>();
            theme.CreateChild("themeBgSprite").AddComponent<SpriteRenderer>();
            world.CreateObject("ItemManager").AddComponent<ItemManager>(8, 6);
        });
        engine_->LoadSceneNow(2);
        // The first frame lays out the board, so it runs here, outside any timed loop.
        engine_->Step();
    }
    ~LevelBoard() {
        // The scene goes first, while the level table and the store it was built on are still in
        // place. The store itself is freed only after this body, once Preferences has let go of
        // the pointer.
        engine_.reset();
        LevelManager::Reset();
        Preferences::Use(nullptr);
    }
    ItemManager& items() { return *ItemManager::Instance(); }
    judgeRules_Manager& rules() { return *judgeRules_Manager::Instance(); }
    Engine& engine() { return *engine_; }

  private:
    LogCapture quiet_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Engine> engine_;
};

void CheckMapOn(benchmark::State& state, int itemNum) {
    LevelBoard board(itemNum);
    // DoNotOptimize keeps the compiler from dropping a call whose answer is not used.
    for (auto _ : state) benchmark::DoNotOptimize(board.rules().CheckMap(-1, -1, -1, -1));
    state.counters["tiles"] = double(board.items().itemObjects.size());
}

// 48 tiles fill each of the 6 x 8 cells; 24 leave half of them empty.
void BM_CheckMapFullBoard(benchmark::State& state) { CheckMapOn(state, 48); }
void BM_CheckMapHalfEmptyBoard(benchmark::State& state) { CheckMapOn(state, 24); }

// One scatter of 24 tiles, its tweens and the dead-end test that ends it.
void BM_ScatterWithDeadEndTest(benchmark::State& state) {
    LevelBoard board(24);
    LogCapture quiet;
    for (auto _ : state) {
        board.items().RandonRestMap();
        state.PauseTiming();
        // Tweens and captured log lines are dropped off the clock, so they don't pile up from one
        // scatter to the next and slow the later iterations.
        board.engine().tweens().Clear();
        quiet.Clear();
        state.ResumeTiming();
    }
}

// The bare value, cells and picture lists taken from the laid-out board once: what the dead-end
// test costs without the scene's bookkeeping.
void DeadEndOn(benchmark::State& state, int itemNum) {
    LevelBoard level(itemNum);
    const ItemManager& items = level.items();
    // A copy of the board, so the timed loop doesn't go through the scene's ItemManager.
    const Board board = items.testMap;
    std::vector<std::vector<Board::Cell>> lists;
    // One list of cells for each picture, holding the positions of the tiles that show it.
    for (const auto& [id, tiles] : items.mapCollect) {
        lists.emplace_back();
        for (GameObject* t : tiles) {
            const ItemAttribute* a = t->GetComponent<ItemAttribute>();
            lists.back().push_back({a->RowX(), a->ColumnY()});
        }
    }
    for (auto _ : state) benchmark::DoNotOptimize(board.IsDeadEnd(lists));
    state.counters["tiles"] = double(items.itemObjects.size());
}

void BM_BoardDeadEndFull(benchmark::State& state) { DeadEndOn(state, 48); }
void BM_BoardDeadEndHalfEmpty(benchmark::State& state) { DeadEndOn(state, 24); }

BENCHMARK(BM_CheckMapFullBoard);
BENCHMARK(BM_CheckMapHalfEmptyBoard);
BENCHMARK(BM_ScatterWithDeadEndTest);
BENCHMARK(BM_BoardDeadEndFull);
BENCHMARK(BM_BoardDeadEndHalfEmpty);

}  // namespace
