// The removal sequence of a linked pair and the play-mode events that follow it.
#include <algorithm>
#include <cmath>

#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "play/DrawLine.h"
#include "play/GameManager.h"
#include "play/JudgeLink.h"
#include "play/TilePop.h"
#include "play/modes/PlayModes.h"

namespace {

int LiveTiles(const ItemManager& board) { return static_cast<int>(board.itemObjects.size()); }

void SetHitBox(GameObject* tile, bool on) {
    if (!tile) return;
    if (auto* box = tile->GetComponent<HitBox>()) box->SetEnabled(on);
}

}  // namespace

// With no event budget the quota is 0 and no event happens; the level data should not do that.
int JudgeLink::Quota() const {
    const LevelAttribute* level = LevelManager::CurrentRecord();
    return level ? PlayModeQuota(*level) : 0;
}

// A window of one pair has nowhere to rise to; it steps by the whole 80 points at once.
int JudgeLink::ChanceStep(int quota) const { return quota > 1 ? 80 / (quota - 1) : 80; }

Routine JudgeLink::DestoryObj(int a1, int b1, int a2, int b2, GameObject* first,
                              GameObject* second) {
    const LevelAttribute* level = LevelManager::CurrentRecord();
    ItemManager* board = ItemManager::Instance();
    if (!level || !board || !first || !second) co_return;
    int mode = level->playMode;
    const PlayMode& playMode = PlayModes::Find(mode);

    if (DrawLine* lines = DrawLine::Instance())
        lines->DrawLinkLine(first, second, LinkType, z1, z2);
    if (!playMode.ClearsRemovedCells()) board->testMap.Remove({a1, b1}, {a2, b2});
    for (GameObject* tile : {first, second}) {
        SetHitBox(tile, false);
        std::erase(board->itemObjects, tile);
        board->hiddenItemObjects.push_back(tile);
    }
    x1 = x2 = y1 = y2 = value1 = value2 = 0;
    co_await WaitForSeconds{0.2f};

    for (GameObject* tile : {first, second}) {
        // A new pair may already have reused the tile during the wait; it stays on the board then.
        bool reused = std::find(board->itemObjects.begin(), board->itemObjects.end(), tile) !=
                      board->itemObjects.end();
        if (!reused) TilePop::Spawn(*tile);
        Highlight(*tile, false);
        if (!reused) tile->SetActive(false);
        SetHitBox(tile, true);
    }
    sucessNum += 1;
    Debug::Log("不是死局，游戏继续");
    LevelManager::SetplayModelId(mode);
    PlayModeEvent(first, second);

    // A level that ended during the wait (the clock ran out) stays ended as it ended.
    if (GameManager::isOver()) co_return;
    judgeRules_Manager* rules = judgeRules_Manager::Instance();
    if (!rules || !rules->CheckMap(a1, b1, a2, b2)) co_return;
    if (board->itemObjects.empty()) {
        GameManager::SetisSucess(true);
        GameManager::SetisOver(true);
        co_return;
    }
    switch (playMode.DeadEnd()) {
        case DeadEndRepair::afterSlideFromThreeTiles:
            while (GameManager::isRestItem) co_await WaitForSeconds{0.1f};
            if (LiveTiles(*board) >= 3) board->RandomRestMapOnMoveType();
            co_return;
        case DeadEndRepair::reshuffleFromThreeTiles:
            if (LiveTiles(*board) < 3) co_return;
            break;
        case DeadEndRepair::reshuffle:
            break;
    }
    board->RandonRestMap();
}

void JudgeLink::PlayModeEvent(GameObject* first, GameObject* second) {
    const LevelAttribute* level = LevelManager::CurrentRecord();
    ItemManager* board = ItemManager::Instance();
    if (!level || !board) return;
    PlayModes::Find(level->playMode).OnPairRemoved(*this, *board, *level, first, second);
}

// Modes 1 and 2: at most one event per window of `quota` pairs, with a chance that rises with
// every pair without one; the last event of the budget follows its own rule.
void JudgeLink::WindowedEvent(int& events, bool reshuffle, int quota, bool isModeTwo) {
    ItemManager* board = ItemManager::Instance();
    if (isModeTwo) Debug::Log(std::to_string(quota));
    if (sucessNum > quota) return;
    if (events >= 2) {
        int d = Random::Range(0, 100);
        if (d > sucessRandom) {
            sucessRandom += ChanceStep(quota);
        } else if (LiveTiles(*board) >= 1) {
            if (reshuffle)
                board->RandonRestMap();
            else
                board->BornNewIitem();
            sucessRandom = -100;
            if (!isModeTwo) temp += 1;
            events -= 1;
        }
        if (sucessNum == quota) {
            sucessNum = 0;
            sucessRandom = 20;
        }
    } else {
        LastEvent(events, reshuffle, isModeTwo);
    }
    Debug::Log("随机次数：" + std::to_string(temp) + "剩余次数" + std::to_string(events));
}

void JudgeLink::LastEvent(int& events, bool reshuffle, bool isModeTwo) {
    ItemManager* board = ItemManager::Instance();
    if (isModeTwo) temp = 0;
    if (LiveTiles(*board) < 1 || events != 1) return;
    std::erase_if(board->itemObjects, [](GameObject* t) { return !t->activeSelf(); });
    int live = LiveTiles(*board);
    if (!isModeTwo) Debug::Log(std::to_string(live / 2) + "剩余图案数量" + std::to_string(live));
    bool fire = live == 2 || live == 3 || live == 6 || live == 7 || Random::Range(1, 100) <= 50;
    if (!fire) return;
    if (reshuffle)
        board->RandonRestMap();
    else
        board->BornNewIitem();
    sucessNum = 0;
    sucessRandom = 20;
    if (!isModeTwo) temp += 1;
    events -= 1;
}

// Mode 3: new tiles on odd counts, a reshuffle on even ones.
void JudgeLink::AlternatingEvent(int quota) {
    ItemManager* board = ItemManager::Instance();
    Debug::Log(std::to_string(quota));
    if (sucessNum > quota) return;
    if (randomC > 0) {
        int d = Random::Range(0, 100);
        if (d > sucessRandom) {
            sucessRandom += ChanceStep(quota);
        } else if (LiveTiles(*board) >= 1) {
            if (randomC % 2 == 1)
                board->BornNewIitem();
            else
                board->RandonRestMap();
            sucessRandom = -100;
            randomC -= 1;
        }
        if (sucessNum == quota) {
            sucessNum = 0;
            sucessRandom = 20;
        }
    }
    Debug::Log("已随机次数：" + std::to_string(temp) + "剩余次数C" + std::to_string(randomC));
}
