#pragma once
// A full board of the real level scene in play mode 5, with helpers that take a pair off it the
// way the removal sequence does, see which tiles a slide moved and tweened, and check the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <compare>
#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "TestEngine.h"
#include "board/ItemManager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "play/GameManager.h"
#include "scenes/Scenes.h"

struct Cell {
    int x;
    int y;
    auto operator<=>(const Cell&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, Cell c) {
    return os << "(" << c.x << ", " << c.y << ")";
}

struct Move {
    Cell from;
    Cell to;
    auto operator<=>(const Move&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Move& m) {
    return os << m.from << "->" << m.to;
}

// What one slide did, with every tile named by the cell it stood on before the slide.
struct SlideOutcome {
    std::vector<Cell> empty;    // cells of the tile area without a tile afterwards
    std::vector<Move> moves;    // tiles whose cell changed
    std::vector<Cell> tweened;  // tiles that got at least one tween
    bool flagFellAtOnce = false;
};

struct SlideSize {
    int columns = 6;
    int rows = 8;
};

class SlideBoard {
  public:
    // The level scene on a full board of 48 tiles whose record slides with `code`.
    explicit SlideBoard(int code, SlideSize size = {}, uint64_t seed = 1)
        : quiet_(LogCapture::Echo::off), store_(PreferenceStore::OpenInMemory()) {
        Preferences::Use(store_.get());
        LevelManager::Reset();
        ThemeManager::Reset();
        Random::Seed(seed);
        scenes::RegisterAll(t.engine());
        Preferences::SetInt("currentGoldCoinsStr", 1);  // past the first run: no help panel
        LevelManager::SetcurrentLevel(1);
        t.engine().LoadSceneNow(scenes::levelScene);
        LevelAttribute* record = LevelManager::levelDic.find(1);
        EXPECT_NE(record, nullptr) << "the shipped table has no level 1";
        if (record) {
            record->itemNum = 48;
            record->playMode = 5;
            record->removeIndex = code;
        }
        code_ = code;
        ItemManager::Instance()->columNum = size.columns;
        ItemManager::Instance()->RowNum = size.rows;
        t.Step();  // the first frame lays the board out
    }
    ~SlideBoard() {
        GameManager::isRestItem = false;
        LevelManager::Reset();
        ThemeManager::Reset();
        Preferences::Use(nullptr);
    }

    ItemManager& board() { return *ItemManager::Instance(); }
    static ItemAttribute& Attr(GameObject* tile) { return *tile->GetComponent<ItemAttribute>(); }
    static Cell CellOf(GameObject* tile) { return {Attr(tile).RowX(), Attr(tile).ColumnY()}; }

    GameObject* At(Cell c) { return board().GetObject(c.x, c.y); }

    // Step 0 of the removal sequence in mode 5: off the live list, still shown, cells still marked.
    void TakeOff(GameObject* a, GameObject* b) {
        for (GameObject* tile : {a, b}) {
            auto& live = board().itemObjects;
            live.erase(std::remove(live.begin(), live.end(), tile), live.end());
            board().hiddenItemObjects.push_back(tile);
        }
    }
    // Step 1 after the short delay: hidden, then the slide.
    void Slide(GameObject* a, GameObject* b, int code) {
        a->SetActive(false);
        b->SetActive(false);
        board().ItemMoveEffect(code, a, b, 0.3f);
    }
    void Slide(GameObject* a, GameObject* b) { Slide(a, b, code_); }
    void Remove(GameObject* a, GameObject* b, int code) {
        TakeOff(a, b);
        Slide(a, b, code);
    }
    void Remove(GameObject* a, GameObject* b) { Remove(a, b, code_); }

    // Removes the tiles at `a` and `b` (in that order) and reports what the slide did.
    SlideOutcome RemoveAndObserve(Cell a, Cell b) {
        std::map<GameObject*, Cell> before;
        for (GameObject* tile : board().itemObjects) before[tile] = CellOf(tile);
        GameObject* first = At(a);
        GameObject* second = At(b);
        EXPECT_TRUE(first && second) << "no tile at " << a << " or " << b;
        SlideOutcome out;
        if (!first || !second) return out;
        const uint64_t mark = NextTweenId();
        Remove(first, second);
        out.flagFellAtOnce = !GameManager::isRestItem;
        for (GameObject* tile : board().itemObjects)
            if (CellOf(tile) != before[tile]) out.moves.push_back({before[tile], CellOf(tile)});
        for (GameObject* tile : TweenTargetsSince(mark)) out.tweened.push_back(before.at(tile));
        out.empty = EmptyCells();
        std::sort(out.moves.begin(), out.moves.end());
        std::sort(out.tweened.begin(), out.tweened.end());
        return out;
    }

    std::vector<Cell> EmptyCells() {
        std::vector<Cell> cells;
        for (int y = 1; y <= board().RowNum; ++y)
            for (int x = 1; x <= board().columNum; ++x)
                if (!At({x, y})) cells.push_back({x, y});
        return cells;
    }

    // The id the next tween will get; tweens are numbered in the order they start.
    uint64_t NextTweenId() {
        TweenManager& m = t.engine().tweens();
        const uint64_t probe = m.Add(0, TweenProperty::localPosition, {}, 0);
        m.Kill(probe, Complete::no);
        return probe + 1;
    }
    // The objects of the tweens started since `first`, each once.
    std::set<GameObject*> TweenTargetsSince(uint64_t first) {
        std::set<GameObject*> targets;
        TweenManager& m = t.engine().tweens();
        for (uint64_t id = first; const TweenManager::Data* d = m.Get(id); ++id)
            targets.insert(t.engine().world().ById(d->target));
        return targets;
    }

    // Waits out every slide tween.
    void Settle() { t.Run(0.35f); }

    // The board after a slide: each tile in its own cell, the grid marked exactly there, the
    // straight slides' lines packed and listed, the picture lists rebuilt from itemObjects.
    // `waiting` are tiles taken off whose own slide is still to come: they still stand on the
    // board.
    std::optional<std::string> Check(const std::vector<GameObject*>& waiting = {}) {
        ItemManager& b = board();
        std::set<Cell> cells;
        std::vector<GameObject*> standing = b.itemObjects;
        standing.insert(standing.end(), waiting.begin(), waiting.end());
        for (GameObject* tile : standing) {
            Cell c = CellOf(tile);
            if (c.x < 1 || c.y < 1 || c.x > b.columNum || c.y > b.RowNum)
                return "tile outside the board at " + Text(c);
            if (!cells.insert(c).second) return "two tiles in " + Text(c);
        }
        for (int x = 0; x <= b.columNum + 1; ++x)
            for (int y = 0; y <= b.RowNum + 1; ++y)
                if ((b.testMap.Get(x, y) != -1) != (cells.count({x, y}) > 0))
                    return (cells.count({x, y}) ? "unmarked tile at " : "marked empty cell ") +
                           Text({x, y});
        if (auto fault = CheckPacking(cells)) return fault;
        return CheckPictureLists();
    }

    // After the tweens: every tile shown where its cell is and the busy flag down.
    std::optional<std::string> CheckAtRest() {
        if (GameManager::isRestItem) return std::string("isRestItem still up");
        for (GameObject* tile : board().itemObjects) {
            Vector3 want = board().GetItemPos(CellOf(tile).x, CellOf(tile).y);
            Vector3 at = tile->position();
            if (std::abs(at.x - want.x) > 1e-4f || std::abs(at.y - want.y) > 1e-4f)
                return "tile of " + Text(CellOf(tile)) + " is drawn elsewhere";
        }
        return std::nullopt;
    }

    TestEngine t;

  private:
    static std::string Text(Cell c) {
        char text[32];
        std::snprintf(text, sizeof text, "(%d, %d)", c.x, c.y);
        return text;
    }

    // Straight slides: each line is one run against its closed end, and its list is that run.
    std::optional<std::string> CheckPacking(const std::set<Cell>& cells) {
        if (code_ < 1 || code_ > 4) return std::nullopt;
        ItemManager& b = board();
        const bool rows = code_ <= 2;
        const int lines = rows ? b.RowNum : b.columNum;
        const int length = rows ? b.columNum : b.RowNum;
        auto& lists = rows ? b.tempLeftTestMap : b.tempTopTestMap;
        for (int line = 1; line <= lines; ++line) {
            std::vector<int> occupied;
            for (int p = 1; p <= length; ++p)
                if (cells.count(rows ? Cell{p, line} : Cell{line, p})) occupied.push_back(p);
            std::vector<int> run;
            const int n = int(occupied.size());
            const bool high = code_ == 1 || code_ == 4;  // left and down pack against the far end
            for (int i = 0; i < n; ++i) run.push_back(high ? length - n + 1 + i : 1 + i);
            if (occupied != run) return "line " + std::to_string(line) + " is not packed";
            if (lists[line] != run)
                return "the list of line " + std::to_string(line) + " differs from its tiles";
        }
        return std::nullopt;
    }

    std::optional<std::string> CheckPictureLists() {
        std::map<int, std::vector<GameObject*>> want;
        for (GameObject* tile : board().itemObjects) want[Attr(tile).Id()].push_back(tile);
        if (board().mapCollect != want)
            return std::string("picture lists not rebuilt from itemObjects");
        return std::nullopt;
    }

    LogCapture quiet_;  // the scene's own chatter; a test's later capture takes the lines it wants
    std::unique_ptr<PreferenceStore> store_;
    int code_ = 0;
};
