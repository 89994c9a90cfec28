/*
 * Puts widgets into the portrait or landscape arrangement. One component asks Screen for landscape
 * while it is enabled; the other rewrites its widget's rect, position and scale to match the
 * arrangement in force. Follow keeps the portrait values before its first write, then goes through
 * Current and Put only when the arrangement has changed.
 */
#include "engine/ui/CanvasScaler.h"

#include "engine/GameObject.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"

void CanvasScaler::OnEnable() {
    if (!landscape || asked_) return;
    asked_ = true;
    Screen::RequestLandscape(true);
}

void CanvasScaler::OnDisable() {
    // Tests asked_ rather than landscape, so the request is withdrawn even if the flag was cleared
    // meanwhile.
    if (!asked_) return;
    asked_ = false;
    Screen::RequestLandscape(false);
}

LandscapeLayout::Placement LandscapeLayout::Current() const {
    Placement p{};
    if (auto* rt = GetComponent<RectTransform>())
        p = {rt->anchorMin, rt->anchorMax, rt->pivot, rt->size, {}, {}};
    p.position = gameObject().localPosition();
    p.scale = gameObject().localScale();
    return p;
}

void LandscapeLayout::Put(const Placement& p) {
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = p.anchorMin;
        rt->anchorMax = p.anchorMax;
        rt->pivot = p.pivot;
        rt->size = p.size;
    }
    gameObject().SetLocalPosition(p.position);
    gameObject().SetLocalScale(p.scale);
    RenderState::MarkDirty();
}

void LandscapeLayout::Follow() {
    const Arrangement now = Screen::CurrentArrangement();
    // Empty until a first pass completes, so the first call always goes on.
    if (arranged_ == now) return;
    if (!portrait_) portrait_ = Current();  // first seen: as authored, which is portrait
    // Only the values this layout sets change, so what code moves that it does not set (a
    // label's pulse, a rising combo) stays the code's.
    const bool turn = now == Arrangement::landscape;
    const Placement& base = *portrait_;
    Placement p = Current();
    auto pick = [turn](const auto& override, const auto& authored, auto& out) {
        if (override) out = turn ? *override : authored;
    };
    pick(anchorMin, base.anchorMin, p.anchorMin);
    pick(anchorMax, base.anchorMax, p.anchorMax);
    pick(pivot, base.pivot, p.pivot);
    pick(size, base.size, p.size);
    pick(position, base.position, p.position);
    // One factor serves x and y while z stays as authored: 1.5 gives {1.5, 1.5, base z}.
    if (scale) p.scale = turn ? Vector3{*scale, *scale, base.scale.z} : base.scale;
    Put(p);
    arranged_ = now;
}
