#include "autoplay/AutoPlayer.h"

#include <cmath>
#include <vector>

#include "autoplay/AutoPlayerPanels.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "play/GameManager.h"
#include "play/JudgeLink.h"

namespace {
bool Settled(const ItemManager& board, GameObject& tile) {
    auto* a = tile.GetComponent<ItemAttribute>();
    auto* box = tile.GetComponent<HitBox>();
    if (!a || !box || !box->enabled() || !tile.activeInHierarchy()) return false;
    Vector3 at = board.GetItemPos(a->RowX(), a->ColumnY());
    return std::abs(at.x - tile.position().x) < 1e-3f && std::abs(at.y - tile.position().y) < 1e-3f;
}
}  // namespace

// What stands in the player's way, for the report of a stalled level.
std::string AutoPlayer::Describe(const ItemManager& board) const {
    int unsettled = 0, unpickable = 0;
    for (GameObject* tile : board.itemObjects) {
        auto* box = tile->GetComponent<HitBox>();
        unpickable += !box || !box->enabled() || !tile->activeInHierarchy();
        unsettled += !Settled(board, *tile);
    }
    return std::to_string(board.itemObjects.size()) + " tiles, " + std::to_string(unsettled) +
           " away from their cells, " + std::to_string(unpickable) + " not pickable, rearranging " +
           (GameManager::isRestItem ? "yes" : "no");
}

void AutoPlayer::NewLevel() {
    invariants_ = BoardInvariants{};
    wait_ = pace_.findPairSeconds;
    sinceProgress_ = 0;
    lastTiles_ = 0;
    secondTile_ = 0;
    failure_.clear();
}

AutoPlayer::Status AutoPlayer::Fail(std::string why) {
    failure_ = std::move(why);
    return Status::failed;
}

// The player's own waits come on top of the allowance, so a slow player is never taken for a
// stalled level: before the first pair of a level it waits twice (reads the help panel and closes
// it, then looks for a pair), and once more for any panel that opens during play.
float AutoPlayer::StallLimit() const { return stallSeconds_ + 2 * pace_.perPair(); }

bool AutoPlayer::BoardIdle() const {
    return !GameManager::isPause() && !GameManager::isOver() && !GameManager::isRestItem;
}

bool AutoPlayer::FindPair(GameObject*& first, GameObject*& second) {
    ItemManager* board = ItemManager::Instance();
    judgeRules_Manager* rules = judgeRules_Manager::Instance();
    if (!board || !rules) return false;
    auto pairs = rules->LinkablePairs();
    std::erase_if(pairs, [&](const auto& pq) {
        return !Settled(*board, *pq.first) || !Settled(*board, *pq.second);
    });
    if (pairs.empty()) return false;
    auto pick = pairs[std::uniform_int_distribution<size_t>(0, pairs.size() - 1)(rng_)];
    first = pick.first;
    second = pick.second;
    return true;
}

void AutoPlayer::Tap(Engine& engine, GameObject& tile) {
    GameObject* cameraObject = Object::Find("GameCamera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    engine.InjectPress(camera->WorldToScreenPoint(tile.position()));
    engine.InjectRelease();
}

AutoPlayer::Status AutoPlayer::AfterFrame(Engine& engine) {
    ItemManager* board = ItemManager::Instance();
    if (!board || board->testMap.width() == 0) return Status::playing;  // not laid out yet
    if (auto fault = invariants_.Check(*board, Time::time()))
        return Fail("board invariant broken: " + *fault);
    if (GameManager::isOver()) return GameManager::isSucess() ? Status::won : Status::lost;

    float dt = Time::unscaledDeltaTime();
    sinceProgress_ = board->itemObjects.size() != lastTiles_ ? 0 : sinceProgress_ + dt;
    lastTiles_ = board->itemObjects.size();
    if (sinceProgress_ > StallLimit())
        return Fail("no progress for " + std::to_string(int(StallLimit())) + " s (" +
                    Describe(*board) + ")");

    wait_ -= dt;
    if (wait_ > 0 || engine.HasInjectedInput()) return Status::playing;
    // A person reads the help panel, or finds the game paused, and closes it.
    if (autoplay::CloseBlockingPanel(engine)) {
        wait_ = pace_.findPairSeconds;
        return Status::playing;
    }
    if (!BoardIdle()) return Status::playing;
    // What the game shows selected decides the next tap, not what was planned: a tap can be
    // ignored, for example when a slide starts between the two taps of a pair.
    JudgeLink* judge = Object::FindObjectOfType<JudgeLink>();
    if (!judge) return Status::playing;
    GameObject* selected = judge->isSelect ? judge->go1 : nullptr;
    if (selected) {
        GameObject* second = engine.world().ById(secondTile_);
        if (!second || !Settled(*board, *second)) second = PartnerOf(*selected);
        secondTile_ = 0;
        if (!second) return Status::playing;  // wait for the board to settle
        Tap(engine, *second);
        wait_ = pace_.findPairSeconds;
        return Status::playing;
    }
    GameObject* first = nullptr;
    GameObject* second = nullptr;
    if (!FindPair(first, second)) return Status::playing;  // tiles still moving or a reshuffle due
    Tap(engine, *first);
    secondTile_ = second->id();
    wait_ = pace_.secondTapSeconds;
    return Status::playing;
}

// A settled tile that can be linked with `tile`, or, when there is none, any other settled tile
// (a wrong pair, as a person gives up on a selection).
GameObject* AutoPlayer::PartnerOf(GameObject& tile) {
    ItemManager* board = ItemManager::Instance();
    auto* a = tile.GetComponent<ItemAttribute>();
    if (!board || !a) return nullptr;
    GameObject* other = nullptr;
    for (GameObject* t : board->itemObjects) {
        if (t == &tile || !Settled(*board, *t)) continue;
        auto* b = t->GetComponent<ItemAttribute>();
        if (b->Id() == a->Id() &&
            board->testMap.Link({a->RowX(), a->ColumnY()}, {b->RowX(), b->ColumnY()}))
            return t;
        if (!other) other = t;
    }
    return other;
}
