/*
 * Turns widget state into layout: canvas rectangles, a slider's fill and handle, the place of
 * scrolled content, the particles of a burst. Slider and scroll setters bring their input into
 * range, then move child objects found by path and skip a part that is absent. A burst lives from
 * Play until Update has aged its particles out or Stop clears them.
 */
#include "platform/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/Time.h"

Rect RectTransform::CanvasRect() const {
    Vector3 c = gameObject().position();
    Vector3 s = gameObject().lossyScale();
    float w = size.x * std::abs(s.x), h = size.y * std::abs(s.y);
    // Canvas coordinates grow upward; Rect keeps its corner at the smaller y.
    return {c.x - w / 2, c.y - h / 2, w, h};
}

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    RenderState::MarkDirty();
}

float Slider::Clean(float v) const {
    // The bounds are ordered first because std::clamp is undefined when the low one exceeds the
    // high one, as with a slider running from 10 down to 0.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float clean = Clean(v);
    // Compared after cleaning, so a drag from 3.6 to 4.2 on a whole-number slider stays at 4 and
    // notifies nobody. Value and layout are updated before the listeners run.
    if (clean == value_) return;
    value_ = clean;
    Refresh();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clean(v);
    Refresh();
}

float Slider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void Slider::Refresh() {
    RenderState::MarkDirty();
    if (!gameObject().GetComponent<RectTransform>()) return;
    float t = normalizedValue();
    float width = gameObject().GetComponent<RectTransform>()->size.x;
    if (GameObject* fill = gameObject().Find(fillPath))
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            // For a width of 200 and t = 0.25 the fill is 50 wide and centred at -75, which keeps
            // its left edge at -100; the handle goes to -50.
            rt->size.x = width * t;
            fill->SetLocalPosition({-width / 2 + rt->size.x / 2, fill->localPosition().y, 0});
        }
    if (GameObject* handle = gameObject().Find(handlePath))
        handle->SetLocalPosition({-width / 2 + width * t, handle->localPosition().y, 0});
}

GameObject* ScrollRect::content() const { return gameObject().Find(contentPath); }

namespace {
// How far the content can move: its height beyond the view's.
float Travel(const ScrollRect& s) {
    GameObject* c = s.content();
    auto* view = s.gameObject().GetComponent<RectTransform>();
    auto* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!view || !rt) return 0;
    return std::max(0.f, rt->size.y - view->size.y);
}
}  // namespace

float ScrollRect::verticalNormalizedPosition() const {
    GameObject* c = content();
    float travel = Travel(*this);
    // A positive travel also proves that both RectTransforms exist, which the lines below rely on.
    if (!c || travel <= 0) return 1;
    auto* view = gameObject().GetComponent<RectTransform>();
    float top =
        (c->GetComponent<RectTransform>()->size.y - view->size.y) / 2;  // offset that shows the top
    return std::clamp(1 - (c->localPosition().y + top) / travel, 0.f, 1.f);
}

void ScrollRect::SetVerticalNormalizedPosition(float v) {
    GameObject* c = content();
    float travel = Travel(*this);
    if (!c) return;
    auto* view = gameObject().GetComponent<RectTransform>();
    auto* rt = c->GetComponent<RectTransform>();
    if (!view || !rt) return;
    // Content 1000 high in a view of 400 has travel 600 and top 300: y = -300 shows the top (1)
    // and y = 300 the bottom (0).
    float top = (rt->size.y - view->size.y) / 2;
    float y = -top + (1 - std::clamp(v, 0.f, 1.f)) * travel;
    // Content shorter than the view stays against its top edge: 200 in 400 gives y = 100, whatever
    // `v` is.
    if (travel <= 0) y = -top;
    c->SetLocalPosition({c->localPosition().x, y, 0});
    if (!scrollbarPath.empty())
        if (GameObject* bar = gameObject().Find(scrollbarPath))
            if (auto* sb = bar->GetComponent<Scrollbar>()) sb->value = verticalNormalizedPosition();
}

void ScrollRect::ScrollBy(Vector2 delta) {
    float travel = Travel(*this);
    if (!vertical || travel <= 0) return;
    // Dragging up (positive y) moves the content up, towards the bottom of the list.
    SetVerticalNormalizedPosition(verticalNormalizedPosition() - delta.y / travel);
}

void ParticleEffect::Play() {
    particles_.clear();
    // Its own generator: effects must not shift the game's random draws.
    static std::minstd_rand rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        // Any direction, at half to one and a half times `speed`: 150 to 450 for 300.
        float angle = 6.2831853f * unit(rng);
        float v = speed * (0.5f + unit(rng));
        particles_.push_back({{0, 0}, {std::cos(angle) * v, std::sin(angle) * v}, 0});
    }
    playing_ = true;
    RenderState::MarkDirty();
}

void ParticleEffect::Stop() {
    particles_.clear();
    playing_ = false;
    RenderState::MarkDirty();
}

void ParticleEffect::Update() {
    if (!playing_) return;
    float dt = Time::unscaledDeltaTime();
    for (auto& p : particles_) {
        p.age += dt;
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    // Particles of a burst start together at age 0, so they all expire in the same update, which
    // also ends `playing_`.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    playing_ = !particles_.empty();
    RenderState::MarkDirty();
}
