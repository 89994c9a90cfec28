#include "play/JudgeLink.h"

#include "audio/VoiceSettingManager.h"
#include "board/ItemAttribute.h"
#include "board/ItemManager.h"
#include "data/LevelManager.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/Tween.h"
#include "engine/ui/LeavingTap.h"
#include "play/ComboManager.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "play/modes/PlayModes.h"

namespace {
constexpr float kShake = 0.25f;  // world units; a tile is 1.5
constexpr Color kFailTint = Color::Hex(0xff7a7a);

void RequestSound(VoiceFileType slot) {
    if (VoiceSettingManager* voice = VoiceSettingManager::Instance()) voice->SetVoice(slot);
}

// Where the last move of a shake goes: back by the first offset, which is the tile's cell. A slide
// or reshuffle that moved the tile during the shake would otherwise leave it off its cell.
float RestX(const GameObject& tile) {
    auto* a = tile.GetComponent<ItemAttribute>();
    ItemManager* board = ItemManager::Instance();
    if (!a || !board) return tile.position().x - kShake;
    return board->GetItemPos(a->RowX(), a->ColumnY()).x;
}

void ShiftOrder(GameObject* object, int by) {
    if (!object) return;
    if (auto* sprite = object->GetComponent<SpriteRenderer>())
        sprite->SetSortingOrder(sprite->sortingOrder() + by);
}
}  // namespace

void JudgeLink::Start() {
    const LevelAttribute* level = LevelManager::CurrentRecord();
    if (!level) return;
    PlayModes::Find(level->playMode).PrimeBudget(*this, *level);
}

void JudgeLink::Update() {
    if (Input::GetPrimaryPressDown() && !GameManager::isPause() && !GameManager::isOver() &&
        !GameManager::isRestItem && !ui::IsEchoOfLeavingTap())
        IsSelect();
}

void JudgeLink::Highlight(GameObject& tile, bool on) {
    GameObject* icon = tile.Find("iconSprite");
    GameObject* select = tile.Find("iconSprite/select");
    int by = on ? GameManager::sortingOrderStandard : -GameManager::sortingOrderStandard;
    if (select) select->SetActive(on);
    ShiftOrder(select, by);
    ShiftOrder(icon, by);
    ShiftOrder(&tile, by);
    // A quick eased rise with a little overshoot; back down a touch faster.
    float s = on ? 1.1f : 1.f;
    Tweens::Scale(tile, s, on ? 0.12f : 0.08f).SetEase(on ? Ease::outBack : Ease::outQuad);
}

void JudgeLink::IsSelect() {
    GameObject* cameraObject = Object::Find("GameCamera");
    Camera* camera = cameraObject ? cameraObject->GetComponent<Camera>() : nullptr;
    if (!camera) return;
    GameObject* hit = Picking::Raycast(*camera, Input::pressPosition());
    if (!hit) return;
    auto* item = hit->GetComponent<ItemAttribute>();
    if (!item) return;
    ComboManager* combo = ComboManager::Instance();
    if (!isSelect) {
        GameTimeManager::isFirstDown = true;
        go1 = hit;
        Highlight(*go1, true);
        x1 = item->RowX();
        y1 = item->ColumnY();
        value1 = item->Id();
        isSelect = true;
        if (combo && combo->isFirstSucess) combo->comboState = ComboState::start;
        RequestSound(VoiceFileType::selected);
        return;
    }
    go2 = hit;
    if (go2 == go1) return;
    // A reshuffle or a slide may have moved the first tile since it was tapped; the pair is
    // tested where it stands now, or the removal would clear the wrong cell.
    if (auto* first = go1 ? go1->GetComponent<ItemAttribute>() : nullptr) {
        x1 = first->RowX();
        y1 = first->ColumnY();
        value1 = first->Id();
    }
    x2 = item->RowX();
    y2 = item->ColumnY();
    value2 = item->Id();
    isSelect = false;
    bool linked = IsSame(go1, go2);
    // A linked pair stays lit while its line shows; the removal puts both down.
    if (linked)
        Highlight(*go2, true);
    else if (go1)
        Highlight(*go1, false);
    if (combo) combo->PairFinished(linked);
}

bool JudgeLink::IsSame(GameObject* first, GameObject* second) {
    if (!first || !second) return false;
    if (value1 == value2 && !(first->position() == second->position())) {
        if (IsLink(x1, y1, x2, y2, first, second)) {
            RequestSound(VoiceFileType::lineSucess);
            Debug::Log("连线成功");
            return true;
        }
        RequestSound(VoiceFileType::lineFailed);
        SetTween(first);
        SetTween(second);
        Debug::Log("所选的两张牌相同但不能相连");
        return false;
    }
    x1 = x2 = y1 = y2 = value1 = value2 = 0;
    RequestSound(VoiceFileType::lineFailed);
    SetTween(first);
    SetTween(second);
    return false;
}

bool JudgeLink::IsLink(int ax1, int ay1, int ax2, int ay2, GameObject* first, GameObject* second) {
    if (ax1 == ax2 && Y_Link(ax1, ay1, ay2)) {
        LinkType = 0;
        StartRoutine(DestoryObj(ax1, ay1, ax1, ay2, first, second));
        return true;
    }
    if (ax1 != ax2 && ay1 == ay2 && X_Link(ax1, ax2, ay1)) {
        LinkType = 0;
        StartRoutine(DestoryObj(ax1, ay1, ax2, ay1, first, second));
        return true;
    }
    if (OneCornerLink(ax1, ay1, ax2, ay2, z1))
        LinkType = 1;
    else if (TwoCornerLink(ax1, ay1, ax2, ay2, z1, z2))
        LinkType = 2;
    else
        return false;
    StartRoutine(DestoryObj(ax1, ay1, ax2, ay2, first, second));
    return true;
}

// Three short sideways moves, a sixth of a tile each way so that a phone shows them, under a brief
// red tint; the hit box is off until the shake ends, so the tile cannot be picked mid-shake.
void JudgeLink::SetTween(GameObject* tile) {
    if (!tile) return;
    auto* box = tile->GetComponent<HitBox>();
    if (box) box->SetEnabled(false);
    if (auto* face = tile->GetComponent<SpriteRenderer>()) face->SetColor(kFailTint);
    uint64_t id = tile->id();
    auto reach = [id]() -> GameObject* {
        return Engine::HasCurrent() ? Engine::Current().world().ById(id) : nullptr;
    };
    Tweens::LocalMoveX(*tile, tile->position().x - kShake, 0.15f)
        .SetEase(Ease::inOutQuad)
        .OnKill([reach] {
            GameObject* t = reach();
            if (!t) return;
            Tweens::LocalMoveX(*t, t->position().x + 2 * kShake, 0.15f)
                .SetEase(Ease::inOutQuad)
                .OnKill([reach] {
                    GameObject* u = reach();
                    if (!u) return;
                    if (auto* face = u->GetComponent<SpriteRenderer>())
                        face->SetColor(Color::white());
                    Tweens::LocalMoveX(*u, RestX(*u), 0.1f).OnKill([reach] {
                        if (GameObject* v = reach())
                            if (auto* b = v->GetComponent<HitBox>()) b->SetEnabled(true);
                    });
                });
        });
}
