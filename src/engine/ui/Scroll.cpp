// Scroll views: dragging, gliding on with inertia, rubber-band ends that spring back.
#include <algorithm>
#include <cmath>

#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace {

constexpr int horizontalAxis = 0, verticalAxis = 1;
// Below this glide speed (reference pixels a second, a few window pixels) the list comes to rest,
// so a glide does not keep the screen redrawing for seconds of invisible motion.
constexpr float stopSpeed = 8;
// Slower than this (reference pixels a second) a list the finger touches looks at rest: the entry
// under the finger stays under it for the tap, so the tap clicks it as well as stopping the list.
constexpr float catchSpeed = 200;

// How far the content is scrolled along one axis, in canvas units: 0 shows its top (or left) end,
// `travel` its bottom (or right) end.
struct AxisState {
    bool ok = false;
    float offset = 0, travel = 0, view = 0;
};

AxisState Measure(const ScrollRect& s, int axis) {
    GameObject* c = s.content();
    if (!c || !c->GetComponent<RectTransform>() || !s.GetComponent<RectTransform>()) return {};
    Rect v = FrameOf(s.gameObject()).CanvasRect();
    Rect r = FrameOf(*c).CanvasRect();
    if (axis == verticalAxis)
        return {true, (r.y + r.h) - (v.y + v.h), std::max(0.f, r.h - v.h), v.h};
    return {true, v.x - r.x, std::max(0.f, r.w - v.w), v.w};
}

float Get(Vector2 v, int axis) { return axis == verticalAxis ? v.y : v.x; }
void Set(Vector2& v, int axis, float value) { (axis == verticalAxis ? v.y : v.x) = value; }

// Past an end the content follows the finger less and less, never more than a view's length.
float Rubber(float over, float view) {
    if (view <= 0) return 0;
    float k = 1 - 1 / (std::abs(over) * 0.55f / view + 1);
    return std::copysign(k * view, over);
}

// A critically damped spring towards `target` (the usual smooth-damp), stopping there.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime, x = omega * dt;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {
        out = target;
        velocity = 0;
    }
    return out;
}

}  // namespace

GameObject* ScrollRect::content() const { return gameObject().Find(contentPath); }

void ScrollRect::MoveAxis(int axis, float newOffset) {
    AxisState m = Measure(*this, axis);
    GameObject* c = content();
    if (!m.ok || std::abs(newOffset - m.offset) < 1e-3f) return;
    Vector2 scale = c->parent() ? FrameOf(*c->parent()).scale : Vector2{1, 1};
    float d = newOffset - m.offset;
    Vector3 p = c->localPosition();
    // A larger offset moves the content up (vertical) or left (horizontal).
    if (axis == verticalAxis && scale.y != 0) p.y += d / scale.y;
    if (axis == horizontalAxis && scale.x != 0) p.x -= d / scale.x;
    c->SetLocalPosition(p);
}

float ScrollRect::verticalNormalizedPosition() const {
    AxisState m = Measure(*this, verticalAxis);
    if (!m.ok || m.travel <= 0) return 1;
    return std::clamp(1 - m.offset / m.travel, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    AxisState m = Measure(*this, verticalAxis);
    if (!m.ok) return;
    MoveAxis(verticalAxis, (1 - std::clamp(v, 0.f, 1.f)) * m.travel);
    velocity_.y = spring_.y = 0;
    SyncScrollbar();
}

float ScrollRect::horizontalNormalizedPosition() const {
    AxisState m = Measure(*this, horizontalAxis);
    if (!m.ok || m.travel <= 0) return 0;
    return std::clamp(m.offset / m.travel, 0.f, 1.f);
}

void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    AxisState m = Measure(*this, horizontalAxis);
    if (!m.ok) return;
    MoveAxis(horizontalAxis, std::clamp(v, 0.f, 1.f) * m.travel);
    velocity_.x = spring_.x = 0;
    SyncScrollbar();
}

ScrollRect* ScrollRect::Owning(const Scrollbar& bar) {
    for (GameObject* at = bar.gameObject().parent(); at; at = at->parent())
        if (auto* sr = at->GetComponent<ScrollRect>(); sr && !sr->scrollbarPath.empty())
            if (at->Find(sr->scrollbarPath) == &bar.gameObject()) return sr;
    return nullptr;
}

void ScrollRect::ScrollBy(Vector2 delta) {
    for (int axis : {horizontalAxis, verticalAxis}) {
        if ((axis == verticalAxis && !vertical) || (axis == horizontalAxis && !horizontal))
            continue;
        AxisState m = Measure(*this, axis);
        float d = axis == verticalAxis ? delta.y : -delta.x;
        if (m.ok) MoveAxis(axis, std::clamp(m.offset + d, 0.f, m.travel));
    }
    SyncScrollbar();
}

void ScrollRect::Wheel(Vector2 notches) {
    const float down = -notches.y * wheelStep;
    float right = notches.x * wheelStep;
    if (horizontal && !vertical) right += down;
    velocity_ = {};  // a glide stops, as under a finger
    ScrollBy({-right, down});
}

void ScrollRect::BeginDrag() {
    dragging_ = true;
    touched_ = true;
    velocity_ = spring_ = {};
    raw_ = {Measure(*this, horizontalAxis).offset, Measure(*this, verticalAxis).offset};
}

bool ScrollRect::Catch() {
    bool gliding = std::hypot(velocity_.x, velocity_.y) > catchSpeed;
    velocity_ = {};
    return gliding;
}

void ScrollRect::Drag(Vector2 delta) {
    if (!dragging_) BeginDrag();
    float dt = std::max(Time::unscaledDeltaTime(), 1e-4f);
    for (int axis : {horizontalAxis, verticalAxis}) {
        if ((axis == verticalAxis && !vertical) || (axis == horizontalAxis && !horizontal))
            continue;
        AxisState m = Measure(*this, axis);
        if (!m.ok) continue;
        float raw = Get(raw_, axis) + (axis == verticalAxis ? delta.y : -delta.x);
        Set(raw_, axis, raw);
        float inside = std::clamp(raw, 0.f, m.travel);
        float shown = elasticity > 0 ? inside + Rubber(raw - inside, m.view) : inside;
        // The speed follows the finger, smoothed over a few frames.
        float v = Get(velocity_, axis);
        Set(velocity_, axis, v + ((shown - m.offset) / dt - v) * std::min(1.f, dt * 10));
        MoveAxis(axis, shown);
    }
    SyncScrollbar();
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = {};
}

void ScrollRect::Settle(int axis, float dt) {
    AxisState m = Measure(*this, axis);
    if (!m.ok) return;
    float off = m.offset, v = Get(velocity_, axis), spring = Get(spring_, axis);
    float bound = std::clamp(off, 0.f, m.travel);
    // Content that comes to lie past an end by itself (laid out, resized) settles at once; only a
    // list the player pulled springs back.
    if (off != bound && elasticity > 0 && touched_) {
        if (v != 0) spring = v;  // a glide that ran past the end carries into the spring
        v = 0;
        off = SmoothDamp(off, bound, spring, elasticity, dt);
        if (std::abs(off - bound) < 0.5f) off = bound, spring = 0;
    } else {
        spring = 0;
        if (inertia && v != 0) {
            v *= std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
            if (std::abs(v) < stopSpeed) v = 0;
            off += v * dt;
        } else {
            v = 0;
        }
        if ((elasticity <= 0 || !touched_) && (off < 0 || off > m.travel)) {
            off = std::clamp(off, 0.f, m.travel);
            v = 0;
        }
    }
    Set(velocity_, axis, v);
    Set(spring_, axis, spring);
    MoveAxis(axis, off);
}

void ScrollRect::Update() {
    if (GameObject* c = content())
        if (auto* layout = c->GetComponent<VerticalLayoutGroup>(); layout && layout->enabled())
            layout->Rebuild();
    if (!dragging_) {
        float dt = Time::unscaledDeltaTime();
        if (horizontal) Settle(horizontalAxis, dt);
        if (vertical) Settle(verticalAxis, dt);
    }
    SyncScrollbar();
}

void ScrollRect::OnDisable() {
    dragging_ = touched_ = false;
    velocity_ = spring_ = {};
}

bool ScrollRect::moving() const {
    return dragging_ || velocity_.x != 0 || velocity_.y != 0 || spring_.x != 0 || spring_.y != 0;
}

void ScrollRect::SyncScrollbar() {
    if (scrollbarPath.empty()) return;
    GameObject* bar = gameObject().Find(scrollbarPath);
    auto* sb = bar ? bar->GetComponent<Scrollbar>() : nullptr;
    if (!sb) return;
    int axis = sb->direction == ScrollDirection::vertical ? verticalAxis : horizontalAxis;
    AxisState m = Measure(*this, axis);
    if (!m.ok) return;
    float content = m.view + m.travel;
    float over = m.offset < 0 ? -m.offset : std::max(0.f, m.offset - m.travel);
    // The handle shrinks while an end is stretched, as the view shows less of the content.
    float size = content > 0 ? std::clamp((m.view - over) / content, 0.05f, 1.f) : 1;
    float pos = m.travel > 0 ? std::clamp(m.offset / m.travel, 0.f, 1.f) : 0;
    sb->Set(axis == verticalAxis ? 1 - pos : pos, size);
}
