/*
 * Sets up a one-level world under a test's control and tears it down again. The BoardScene
 * constructor fills the shared static state (preferences, level record, theme, queued random
 * values), registers Build as the scene, loads it and runs one frame, after which board and rules
 * point at live components. Tests then inspect that layout or replace it with Arrange, which
 * reuses the tiles already built. The destructor resets the same shared state, so two BoardScene
 * objects must not be alive at once.
 */
#pragma once
// The board objects of the level scene (camera, theme backdrop, rules, board, link lines) built
// through the real tile template, with a level record of our choosing and a scratch store.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TestEngine.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/TemplatePaths.h"
#include "data/ThemeManager.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "play/DrawLine.h"
#include "play/GameManager.h"

// With missing, the scene is built while the tile prefab file can't be found, which shows how the
// layout copes with a failed load.
enum class TileTemplate { real, missing };

// The shipped assets seen through a scratch folder of links, less one file.
class AssetsWithout {
  public:
    explicit AssetsWithout(const std::string& file)
        : original_(Resources::Root()),
          root_(std::filesystem::temp_directory_path() /
                ("tt-assets-without-" + std::to_string(::getpid()))) {
        // The mirror must be complete before the root is switched to it. The process id in the
        // folder name keeps test processes running side by side out of each other's folder.
        Mirror(original_, root_, std::filesystem::u8path(file));
        Resources::SetRoot(root_);
    }
    ~AssetsWithout() {
        // The root goes back before the folder is deleted, so Resources never points at a removed
        // folder. remove_all deletes the links and not what they point to, and the error code
        // keeps it from throwing inside a destructor.
        Resources::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    // A copy would restore the root and delete the folder a second time while the first object
    // still relies on them.
    AssetsWithout(const AssetsWithout&) = delete;
    AssetsWithout& operator=(const AssetsWithout&) = delete;

  private:
    // Links each entry whole except the one on the way to the skipped file, which becomes a real
    // folder and is mirrored in turn. For a/b.prefab, folder a is created and its other entries
    // are linked. Inside it the remaining path is just b.prefab, which equals its own first part,
    // so that entry is neither linked nor entered.
    static void Mirror(const std::filesystem::path& from, const std::filesystem::path& to,
                       const std::filesystem::path& skip) {
        std::filesystem::create_directories(to);
        std::filesystem::path first = *skip.begin();
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            std::filesystem::path name = entry.path().filename();
            if (name != first)
                std::filesystem::create_symlink(entry.path(), to / name);
            else if (skip != first)
                Mirror(entry.path(), to / name, skip.lexically_relative(first));
        }
    }
    std::filesystem::path original_, root_;
};

// The defaults describe a full board: 8 rows of 6 columns hold 48 tiles, so nothing is thinned
// out. A smaller itemNum makes the layout remove pairs.
struct BoardOptions {
    int itemNum = 48;
    int rows = 8;
    int columns = 6;
    ThemeType theme = ThemeType::Animal;
    std::vector<int> draws{};  // random values the layout takes before the generator's own
    TileTemplate tileTemplate = TileTemplate::real;
};

class BoardScene {
  public:
    explicit BoardScene(BoardOptions options = {}, std::unique_ptr<Backend> backend = nullptr)
        : store_(PreferenceStore::OpenInMemory()) {
        Preferences::Use(store_.get());
        LevelManager::Reset();
        LevelAttribute record;
        record.level = 1;
        record.itemNum = options.itemNum;
        record.time = 100;
        record.playMode = 1;
        // The key must match the level made current on the next line, or the layout would not find
        // this record.
        LevelManager::levelDic.add(1, record);
        LevelManager::SetcurrentLevel(1);
        ThemeManager::SetCurrentTheme(options.theme);
        DrawLine::FollowBoard();
        GameManager::isRestItem = false;
        if (options.tileTemplate == TileTemplate::missing)
            assets_.emplace(std::string(scenes::tileTemplatePath) + ".prefab");
        // Exactly one of test_ and engine_ is filled, and engine() relies on that. A given backend
        // is moved into a plain Engine.
        if (backend) {
            engine_ = std::make_unique<Engine>(std::move(backend));
        } else {
            test_ = std::make_unique<TestEngine>();
        }
        // Queued before the scene loads, so the first frame's layout takes these values in the
        // order given.
        for (int v : options.draws) Random::Queue({v});
        // The options are captured by value because the registered callback outlives the
        // constructor's parameter.
        engine().RegisterScene(2, "Level", [options](World& world) { Build(world, options); });
        engine().LoadSceneNow(2);
        engine().Step();  // the first frame lays the board out
        board = ItemManager::Instance();
        rules = judgeRules_Manager::Instance();
    }
    ~BoardScene() {
        // The engine goes first, while the preference store and the asset folder still exist.
        // Clearing the queue keeps unused draws from reaching the next test, and Preferences lets
        // go of the store before the member that owns it is destroyed.
        test_.reset();
        engine_.reset();
        Random::ClearQueue();
        LevelManager::Reset();
        ThemeManager::Reset();
        GameManager::isRestItem = false;
        Preferences::Use(nullptr);
    }

    Engine& engine() { return test_ ? test_->engine() : *engine_; }
    void Run(float seconds) {
        // Adding 0.5 before the cast rounds to the nearest frame. With a frame time of 0.02, one
        // second gives 50.5 and so 50 frames, even if the float division lands just under 50.
        int frames = static_cast<int>(seconds / engine().options().frameTime + 0.5f);
        for (int i = 0; i < frames; ++i) engine().Step();
    }

    static ItemAttribute& Cell(GameObject* tile) { return *tile->GetComponent<ItemAttribute>(); }
    std::pair<int, int> CellOf(GameObject* tile) const {
        return {Cell(tile).RowX(), Cell(tile).ColumnY()};
    }

    // Lays out the board from text, one string per tile row: '.' is empty, a digit is a tile with
    // that picture. Tiles come from the built board in its order; spare ones are hidden and kept
    // for reuse. itemObjects follows the reading order of the text.
    void Arrange(const std::vector<std::string>& rows) {
        std::vector<GameObject*> pool = board->itemObjects;
        for (GameObject* hidden : board->hiddenItemObjects) pool.push_back(hidden);
        // Picks up tiles that are in neither list, such as those thinned out or left spare by an
        // earlier Arrange. The search keeps a tile from entering the pool twice and being placed
        // in two cells.
        for (GameObject* t : AllTiles())
            if (std::find(pool.begin(), pool.end(), t) == pool.end()) pool.push_back(t);
        board->itemObjects.clear();
        board->hiddenItemObjects.clear();
        // The two extra columns and rows are the border ring, through which links may run.
        board->testMap = Grid(board->columNum + 2, board->RowNum + 2);
        size_t next = 0;
        for (int y = 1; y <= int(rows.size()); ++y)
            for (int x = 1; x <= int(rows[size_t(y - 1)].size()); ++x) {
                char c = rows[size_t(y - 1)][size_t(x - 1)];
                if (c == '.') continue;
                // at() throws if the text asks for more tiles than the board was built with.
                GameObject* tile = pool.at(next++);
                Place(tile, x, y, c - '0');
                tile->SetActive(true);
                board->itemObjects.push_back(tile);
            }
        // Spare tiles are hidden but not listed in hiddenItemObjects. A test that needs them there
        // calls KeepHidden.
        for (; next < pool.size(); ++next) pool[next]->SetActive(false);
        // Must come last, because the groups are rebuilt from the finished itemObjects.
        board->UpdateMapCollect();
    }

    // Takes `count` spare (hidden) tiles of the pool into hiddenItemObjects, as removals do.
    void KeepHidden(size_t count) {
        for (GameObject* t : AllTiles()) {
            // Compares the size of the whole list with count. After Arrange the list starts empty,
            // so count is then the number added, or fewer if the spare tiles run out.
            if (board->hiddenItemObjects.size() == count) break;
            bool live = std::find(board->itemObjects.begin(), board->itemObjects.end(), t) !=
                        board->itemObjects.end();
            if (!live) board->hiddenItemObjects.push_back(t);
        }
    }

    // Every tile object the build made (markers excluded), shown or not.
    std::vector<GameObject*> AllTiles() const {
        std::vector<GameObject*> tiles;
        GameObject* parent = board->prefabParent;
        for (size_t i = 0; parent && i < parent->childCount(); ++i) {
            GameObject* child = parent->GetChild(i);
            // Markers hang under the same parent as tiles, so they are told apart by looking for
            // the object among the values of tempItemListPos.
            bool marker = std::any_of(board->tempItemListPos.begin(), board->tempItemListPos.end(),
                                      [child](const auto& entry) { return entry.second == child; });
            if (!marker && child->GetComponent<ItemAttribute>()) tiles.push_back(child);
        }
        return tiles;
    }

    ItemManager* board = nullptr;
    judgeRules_Manager* rules = nullptr;

  private:
    // The object names matter, since tests look up ThemeSprite and judgeRules_Manager by name.
    static void Build(World& world, const BoardOptions& options) {
        GameObject& cam = world.CreateObject("GameCamera");
        cam.SetLocalPosition({0, 0, -10});
        cam.AddComponent<Camera>().orthographicSize = 11.05f;
        world.CreateObject("judgeRules_Manager").AddComponent<judgeRules_Manager>();
        GameObject& theme = world.CreateObject("ThemeSprite");
        theme.AddComponent<SpriteRenderer>().SetSortingOrder(-20);
        theme.CreateChild("themeBgSprite").AddComponent<SpriteRenderer>().SetSortingOrder(-10);
        world.CreateObject("ItemManager").AddComponent<ItemManager>(options.rows, options.columns);
        world.CreateObject("DrawLine").AddComponent<DrawLine>();
    }

    // Writes the cell and picture to the tile, the grid and the tile's position together, so the
    // three agree. Showing and listing the tile is left to Arrange.
    void Place(GameObject* tile, int x, int y, int id) {
        ItemAttribute& a = Cell(tile);
        a.SetRowX(x);
        a.SetColumnY(y);
        a.SetId(id);
        board->testMap.Set(x, y, id);
        tile->SetPosition(board->GetItemPos(x, y));
    }

    // Members are destroyed in reverse order, so the real asset root comes back last, after the
    // engines and the store are gone.
    std::optional<AssetsWithout> assets_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<TestEngine> test_;
    std::unique_ptr<Engine> engine_;
};
