/*
 * Picks a linkable pair, lights it with pulsing glows and takes them down when the hint ends. Show
 * fills tiles_, cells_ and glows_ in step, one entry per tile, and a non-empty tiles_ is what
 * marks a hint as showing. Update then ages the hint and either ends it or pulses it, and
 * refreshes the button on every frame because pause, level end and growing tiles change elsewhere.
 * Tiles and glows are held by id and looked up at each use, so callers must handle null.
 */
#include "play/HintButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "board/ItemAttribute.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "play/GameManager.h"

namespace {
constexpr Color kGlow = Color::Hex(0xffd54a);
constexpr float kGlowSize = 2.3f;  // world units, a tile is 1.5: the halo shows round it
constexpr float kPulsePerSecond = 2.2f;

// A selected tile keeps the selection's own lift.
bool Selected(const GameObject& tile) {
    GameObject* frame = tile.Find("iconSprite/select");
    return frame && frame->activeSelf();
}

GameObject* ById(uint64_t id) {
    return Engine::HasCurrent() ? Engine::Current().world().ById(id) : nullptr;
}
}  // namespace

// The pair with the fewest turns, the nearest of those, the first listed of equals.
std::pair<GameObject*, GameObject*> HintButton::PickPair() {
    judgeRules_Manager* rules = judgeRules_Manager::Instance();
    ItemManager* board = ItemManager::Instance();
    if (!rules || !board) return {};
    std::pair<GameObject*, GameObject*> best{};
    // Three turns ranks behind a path of up to two. A listed pair for which Link finds no path
    // also gets 3, so it wins only on distance while nothing better has turned up. One turn at
    // distance 6 beats two turns at distance 2.
    int bestTurns = 3, bestDistance = std::numeric_limits<int>::max();
    for (auto [p, q] : rules->LinkablePairs()) {
        auto* a = p->GetComponent<ItemAttribute>();
        auto* b = q->GetComponent<ItemAttribute>();
        if (!a || !b) continue;
        auto path = board->testMap.Link({a->RowX(), a->ColumnY()}, {b->RowX(), b->ColumnY()});
        int turns = path ? path->turns : 3;
        int distance = std::abs(a->RowX() - b->RowX()) + std::abs(a->ColumnY() - b->ColumnY());
        if (turns < bestTurns || (turns == bestTurns && distance < bestDistance)) {
            best = {p, q};
            bestTurns = turns;
            bestDistance = distance;
        }
    }
    return best;
}

void HintButton::Start() {
    button_ = GetComponent<Button>();
    if (!button_) {
        Debug::LogError("HintButton: no Button on " + gameObject().name());
        return;
    }
    if (GameObject* badge = gameObject().Find("badge/count")) count_ = badge->GetComponent<Text>();
    button_->onClick.AddListener([this] { Show(); });
    Refresh();
}

bool HintButton::CanHint() const {
    // Update tests this on each frame through Refresh, so the button greys and recovers by itself
    // as these states change.
    if (left_ <= 0 || GameManager::isPause() || GameManager::isOver() || GameManager::isRestItem)
        return false;
    ItemManager* board = ItemManager::Instance();
    return board && !board->TilesGrowing();
}

bool HintButton::Show() {
    // A second press while the pair is lit would spend a hint on the same pair.
    if (!CanHint() || showing()) return false;
    auto [a, b] = PickPair();
    // Leaving here, before the count drops, means a board with no pair to show costs no hint.
    if (!a || !b) return false;
    TakeDown();
    for (GameObject* tile : {a, b}) {
        auto* cell = tile->GetComponent<ItemAttribute>();
        tiles_.push_back(tile->id());
        // The cell is remembered so that ShouldEnd can tell when a slide or reshuffle has moved
        // the tile.
        cells_.emplace_back(cell->RowX(), cell->ColumnY());
        GameObject& glow = Object::Create("hintGlow");
        glow.SetPosition(tile->position());
        auto& sprite = glow.AddComponent<SpriteRenderer>();
        sprite.SetSprite(Resources::LoadSprite("UI/particle_circle"));
        sprite.SetSize({kGlowSize, kGlowSize});
        sprite.SetSortingOrder(-5);  // under the tiles, over the board
        glows_.push_back(glow.id());
    }
    ItemManager* board = ItemManager::Instance();
    liveAtShow_ = board ? board->itemObjects.size() : 0;
    age_ = 0;
    left_ -= 1;
    // Pulsing at age 0 gives the glow its colour and scale at once instead of a frame later.
    Pulse();
    Refresh();
    return true;
}

std::pair<GameObject*, GameObject*> HintButton::shownPair() const {
    if (tiles_.size() != 2) return {};
    return {Tile(0), Tile(1)};
}

GameObject* HintButton::Tile(size_t i) const {
    return i < tiles_.size() ? ById(tiles_[i]) : nullptr;
}

// A tapped tile, a removal, a rearranged board (its tiles moved, new ones came) or the time up.
bool HintButton::ShouldEnd() const {
    if (age_ >= showSeconds || GameManager::isRestItem || GameManager::isOver()) return true;
    ItemManager* board = ItemManager::Instance();
    // Only growth ends the hint here. Removing another pair lowers the count and leaves the hint
    // lit.
    if (!board || board->itemObjects.size() > liveAtShow_) return true;
    GameObject* tapped = nullptr;
    // A press the UI took is not a tap on the board, so it cannot end the hint.
    if (Input::GetPrimaryPressDown() && !Input::PressTakenByUi())
        if (GameObject* eye = Object::Find("GameCamera"))
            if (auto* camera = eye->GetComponent<Camera>())
                tapped = Picking::Raycast(*camera, Input::pressPosition());
    for (size_t i = 0; i < tiles_.size(); ++i) {
        GameObject* tile = Tile(i);
        if (!tile || !tile->activeInHierarchy() || tile == tapped) return true;
        // A linked pair leaves itemObjects at once but stays active for another 0.2 s while its
        // line shows, so the active test alone would end the hint late.
        if (std::find(board->itemObjects.begin(), board->itemObjects.end(), tile) ==
            board->itemObjects.end())
            return true;
        auto* cell = tile->GetComponent<ItemAttribute>();
        if (!cell || cell->RowX() != cells_[i].first || cell->ColumnY() != cells_[i].second)
            return true;
    }
    return false;
}

void HintButton::Pulse() {
    // The wave runs from 0 to 1, starting at 0.5. The tile therefore scales from 1 to 1.06, the
    // glow from 0.9 to 1.1, and its alpha from 0.55 to 1.
    float wave = 0.5f + 0.5f * std::sin(age_ * kPulsePerSecond * 6.2831853f);
    for (size_t i = 0; i < tiles_.size(); ++i) {
        GameObject* tile = Tile(i);
        GameObject* glow = i < glows_.size() ? ById(glows_[i]) : nullptr;
        if (!tile || !glow) continue;
        glow->SetPosition(tile->position());
        float beat = 1 + 0.06f * wave;
        if (!Selected(*tile)) tile->SetLocalScale({beat, beat, 1});
        float s = 0.9f + 0.2f * wave;
        glow->SetLocalScale({s, s, 1});
        if (auto* sprite = glow->GetComponent<SpriteRenderer>()) {
            Color c = kGlow;
            c.a = 0.55f + 0.45f * wave;
            sprite->SetColor(c);
        }
    }
    RenderState::MarkDirty();
}

void HintButton::TakeDown() {
    // Scales are reset before the lists are cleared, since Tile reads tiles_. Without this a tile
    // would keep whatever size the last pulse gave it.
    for (size_t i = 0; i < tiles_.size(); ++i)
        if (GameObject* tile = Tile(i); tile && !Selected(*tile)) tile->SetLocalScale({1, 1, 1});
    for (uint64_t id : glows_)
        if (GameObject* glow = ById(id)) Object::Destroy(glow);
    glows_.clear();
    tiles_.clear();
    cells_.clear();
}

void HintButton::Refresh() {
    bool can = CanHint();
    // Work is done only on a change. After the last hint left_ is 0, CanHint turns false, and this
    // same step swaps in the grey icon. A pause also lands here but keeps the normal icon while
    // hints remain.
    if (button_ && button_->interactable != can) {
        button_->interactable = can;
        // The kit's greyed icon once the level's hints are used up.
        if (auto* icon = GetComponent<Image>())
            icon->SetSprite(Resources::LoadSprite(left_ > 0 ? "UI/icon_hint" : "UI/icon_hint_off"));
        RenderState::MarkDirty();
    }
    // shownLeft_ starts at -1, which no count equals, so the first Refresh writes the number.
    if (count_ && shownLeft_ != left_) {
        count_->SetText(std::to_string(left_));
        shownLeft_ = left_;
    }
}

// The pulse follows scaled time, so a pause holds it (and the pause greys the button).
void HintButton::Update() {
    if (showing()) {
        age_ += Time::deltaTime();
        // The end test comes before the pulse, so a tile that was just tapped or moved is not
        // scaled again.
        if (ShouldEnd())
            TakeDown();
        else
            Pulse();
    }
    Refresh();
}
