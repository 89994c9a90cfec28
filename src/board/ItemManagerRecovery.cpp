// Dead-end recovery and the play-mode events that rearrange the board or the clock.
#include <algorithm>
#include <cfloat>
#include <string>

#include "board/Board.h"
#include "board/ItemManager.h"
#include "board/RandomSource.h"
#include "board/PictureCatalogue.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelFlags.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Tween.h"

namespace {
// A live arrangement exists whenever two tiles of one picture are left, and each try finds one
// with a fair chance; this many failures means the board cannot be mended by shuffling.
constexpr int kShuffleTries = 200;
// Both reshuffles give every tile this same duration, so the tiles of one pass arrive together
// however far each has to travel.
constexpr float kShuffleSeconds = 0.8f;

// Dereferences without a check, so it may only be given tiles that carry an ItemAttribute.
ItemAttribute& Cell(GameObject* tile) { return *tile->GetComponent<ItemAttribute>(); }

struct GameRandom final : RandomSource {
    int Range(int minInclusive, int maxExclusive) override {
        return Random::Range(minInclusive, maxExclusive);
    }
};

// Keeps the order of the input: entry i describes tiles[i]. The shuffles rely on that when they
// write the new cells back by index.
std::vector<Board::Tile> TilesOf(const std::vector<GameObject*>& tiles) {
    std::vector<Board::Tile> out;
    out.reserve(tiles.size());
    for (GameObject* tile : tiles) {
        const ItemAttribute& t = Cell(tile);
        out.push_back({{t.RowX(), t.ColumnY()}, t.Id()});
    }
    return out;
}

// Copies only the cell back into the record. The tile keeps its picture id, and its object does
// not move until the caller starts a tween.
ItemAttribute& PlaceOn(GameObject* tile, const Board::Tile& moved) {
    ItemAttribute& t = Cell(tile);
    t.SetRowX(moved.at.x);
    t.SetColumnY(moved.at.y);
    return t;
}

// Runs once for each killed tween of a shuffle; repeating it is harmless, as it only lowers the
// flag.
void ClearRestFlag() { LevelFlags::isRestItem = false; }
}  // namespace

std::vector<std::pair<int, int>> ItemManager::FreeCells() const {
    std::vector<std::pair<int, int>> cells;
    for (Board::Cell c : testMap.FreeCells()) cells.emplace_back(c.x, c.y);
    return cells;
}

// The four -1 arguments mean that no tile was removed, so CheckMap only tests the board. CheckMap
// also answers true for an empty board, hence the second condition: without it a cleared level
// would be shuffled until the tries ran out. With no rules object the answer is false, which ends
// a shuffle loop after one pass.
bool ItemManager::BoardIsDead() const {
    judgeRules_Manager* rules = judgeRules_Manager::Instance();
    return rules && rules->CheckMap(-1, -1, -1, -1) && !itemObjects.empty();
}

void ItemManager::RandonRestMap() {
    for (int run = 0; run < kShuffleTries; ++run)
        if (!ScatterOnce()) return;
    Debug::LogError("随机位置" + std::to_string(kShuffleTries) + "次仍是死局，停止");
}

bool ItemManager::ScatterOnce() {
    Debug::LogWarning("触发死局开始随机位置");
    LevelFlags::isRestItem = true;
    // The lists are emptied here and refilled in the loop below, because CheckMap looks for pairs
    // in mapCollect. They must be complete again before BoardIsDead is asked.
    mapCollect.clear();
    std::vector<Board::Tile> tiles = TilesOf(itemObjects);
    GameRandom random;
    testMap.Scatter(tiles, random);
    for (size_t i = 0; i < itemObjects.size(); ++i) {
        ItemAttribute& t = PlaceOn(itemObjects[i], tiles[i]);
        // Only the picture on screen takes time. The record already holds the new cell and the
        // dead-end test reads records, so several passes can run within one call without waiting
        // for any tween.
        Tweens::Move(*itemObjects[i], GetItemPos(t.RowX(), t.ColumnY()), kShuffleSeconds)
            .OnKill(ClearRestFlag);
        mapCollect[t.Id()].push_back(itemObjects[i]);
    }
    return BoardIsDead();
}

// Tries to keep the layout first. In the worst case this makes 200 passes in place and then up to
// 200 scattering ones.
void ItemManager::RandomRestMapOnMoveType() {
    for (int run = 0; run < kShuffleTries; ++run)
        if (!ShuffleInPlaceOnce()) return;
    // The occupied cells themselves may admit no live board; scattering frees the layout.
    RandonRestMap();
}

bool ItemManager::ShuffleInPlaceOnce() {
    LevelFlags::isRestItem = true;
    mapCollect.clear();
    std::vector<Board::Tile> tiles = TilesOf(itemObjects);
    GameRandom random;
    Board::ShuffleInPlace(tiles, random);
    // All cells are written before the next loop starts, since that loop compares tile i with tile
    // i + 1, which would otherwise still hold its old cell.
    for (size_t i = 0; i < itemObjects.size(); ++i) PlaceOn(itemObjects[i], tiles[i]);

    for (size_t i = 0; i < itemObjects.size(); ++i) {
        ItemAttribute& t = Cell(itemObjects[i]);
        if (i + 1 < itemObjects.size()) {
            const ItemAttribute& next = Cell(itemObjects[i + 1]);
            if (next.RowX() == t.RowX() && next.ColumnY() == t.ColumnY())
                Debug::LogError("不应该相同");
        }
        Tweens::LocalMove(*itemObjects[i], GetItemPos(t.RowX(), t.ColumnY()), kShuffleSeconds)
            .OnKill(ClearRestFlag);
        mapCollect[t.Id()].push_back(itemObjects[i]);
    }
    return BoardIsDead();
}

// Brings two hidden tiles back as a new pair: one picture is drawn for both, then each round draws
// a free cell and a hidden tile, updates the grid, the record and the lists, and starts the
// growth.
void ItemManager::BornNewIitem() {
    Debug::Log(std::to_string(itemObjects.size()) + "数量");
    Debug::Log(std::to_string(mapCollect.size()) + "数量");
    std::vector<std::pair<int, int>> freeCells = FreeCells();
    Debug::Log(std::to_string(freeCells.size()) + "空格位置数量");
    if (hiddenItemObjects.empty()) return;
    Debug::Log(std::to_string(hiddenItemObjects.size()) + "隐藏的item数量");
    // Tested before anything changes, so the pair appears whole or not at all; a single new tile
    // would have no partner.
    if (hiddenItemObjects.size() < 2 || freeCells.size() < 2) {
        Debug::LogError("BornNewIitem: 需要两个隐藏的item和两个空格");
        return;
    }

    // Drops the ids of finished growth tweens, so the list does not get longer with each new pair.
    std::erase_if(growTweens_, [](uint64_t t) { return !TweenHandle(t).IsActive(); });
    const int id = Random::Range(0, GetIconLength(themeType));
    for (int r = 1; r <= 2; ++r) {
        Debug::Log(std::to_string(r) + "执行次数");
        // The drawn cell is erased from the local list, so the second tile cannot land on it: with
        // 5 free cells the first draw is from 0 to 4 and the second from 0 to 3.
        size_t k = size_t(Random::Range(0, static_cast<int>(freeCells.size())));
        auto [cx, cy] = freeCells[k];
        testMap.Set(cx, cy, id);
        freeCells.erase(freeCells.begin() + std::ptrdiff_t(k));
        size_t j = size_t(Random::Range(0, static_cast<int>(hiddenItemObjects.size())));
        GameObject* tile = hiddenItemObjects[j];
        hiddenItemObjects.erase(hiddenItemObjects.begin() + std::ptrdiff_t(j));

        ItemAttribute& t = Cell(tile);
        t.SetRowX(cx);
        t.SetColumnY(cy);
        t.SetId(id);
        GameObject* icon = tile->Find("iconSprite");
        if (icon) {
            if (GameObject* select = icon->Find("select")) select->SetActive(false);
            if (auto* picture = icon->GetComponent<SpriteRenderer>())
                picture->SetSprite(Resources::LoadSprite(PicturePath(themeType, id)));
            // Starts the icon tiny so that the scale tween below shows it growing; that tween's id
            // is what TilesGrowing asks about.
            icon->SetLocalScale({0.1f, 0.1f, 0.1f});
        }
        tile->SetPosition(GetItemPos(cx, cy));
        tile->SetActive(true);
        if (icon) growTweens_.push_back(Tweens::Scale(*icon, 0.4f, 1).id());
        // A tile whose removal is still waiting out its short delay is in the picture lists
        // under its old cell; list it once only, under its new picture.
        for (auto& [picture, list] : mapCollect) std::erase(list, tile);
        mapCollect[id].push_back(tile);
        itemObjects.push_back(tile);
    }
}

// Ids of finished tweens may still be in the list, so each one is asked whether it is active; a
// non-empty list alone proves nothing.
bool ItemManager::TilesGrowing() const {
    return std::any_of(growTweens_.begin(), growTweens_.end(),
                       [](uint64_t t) { return TweenHandle(t).IsActive(); });
}

// Lowers levelTime by addTime and stops at zero: 30 less 10 gives 20, while 30 less 40 gives 0.
// The upper bound matters for a negative addTime, since converting a double beyond the float range
// is undefined.
void ItemManager::AddTimer(double addTime, int /*maxTime*/) {
    double left = double(LevelFlags::levelTime) - addTime;
    LevelFlags::levelTime = float(std::clamp(left, 0.0, double(FLT_MAX)));
}
