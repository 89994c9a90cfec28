/*
 * Lays out the parts of sliders, scrollbars and stacked lists by writing their anchors, sizes and
 * positions, and steps button, panel and particle animations on unscaled time. The slider and
 * scrollbar setters store the value first, then move the parts, and notify listeners last, so a
 * handler finds the widget already up to date. Whatever changes the picture marks the render state
 * dirty. Disabled panels get no Update, so they join a shared list that UiEvents::Process advances
 * through TickClosing until each has faded out.
 */
#include "engine/ui/Ui.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/Time.h"
#include "engine/ui/UiTree.h"

Rect RectTransform::CanvasRect() const { return FrameOf(gameObject()).CanvasRect(); }

Vector2 RectTransform::RectSize() const {
    Rect local = FrameOf(gameObject()).local;
    return {local.w, local.h};
}

namespace {
float EaseOutQuad(float p) { return 1 - (1 - p) * (1 - p); }
float EaseOutCubic(float p) { return 1 - (1 - p) * (1 - p) * (1 - p); }
// Compares x and y only, since the layout code carries z over unchanged.
bool Near(Vector3 a, Vector3 b) {
    return std::abs(a.x - b.x) < 1e-3f && std::abs(a.y - b.y) < 1e-3f;
}
}  // namespace

void Text::SetText(std::string t) {
    if (t == text_) return;
    text_ = std::move(t);
    RenderState::MarkDirty();
}

float Slider::Clean(float v) const {
    // std::clamp needs its lower bound first, so the bounds are sorted; a slider running from 10
    // down to 0 works too.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    float clean = Clean(v);
    // Compared after cleaning: with whole numbers, dragging from 3 to 3.2 rounds back to 3 and
    // notifies nobody.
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
    // An empty range would divide by zero, so it reads as 0. A reversed range still works: from 10
    // to 0, value 4 gives -6 / -10 = 0.6.
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

// Parts with stretched anchors grow by their anchors (the way scene files lay sliders out); parts
// with a single anchor point are sized and moved inside the slider's width.
void Slider::Refresh() {
    RenderState::MarkDirty();
    auto* own = gameObject().GetComponent<RectTransform>();
    if (!own) return;
    float t = normalizedValue();
    float width = own->RectSize().x;
    if (GameObject* fill = gameObject().Find(fillPath))
        if (auto* rt = fill->GetComponent<RectTransform>()) {
            if (rt->anchorMin.x != rt->anchorMax.x) {
                rt->anchorMin.x = 0;
                rt->anchorMax.x = t;
            } else {
                rt->size.x = width * t;
                fill->SetLocalPosition({-width / 2 + rt->size.x / 2, fill->localPosition().y, 0});
            }
        }
    if (GameObject* handle = gameObject().Find(handlePath)) {
        auto* rt = handle->GetComponent<RectTransform>();
        if (rt && (rt->anchorMin.x != 0.5f || rt->anchorMax.x != 0.5f)) {
            rt->anchorMin.x = rt->anchorMax.x = t;
            handle->SetLocalPosition({0, handle->localPosition().y, 0});
        } else {
            // Measured from the slider's centre: width 200 and t 0.25 give -100 + 50 = -50.
            handle->SetLocalPosition({-width / 2 + width * t, handle->localPosition().y, 0});
        }
    }
}

void Button::Update() {
    // Being not interactable outranks pressed, and pressed outranks hovered.
    float target = !interactable ? 1 : pressed ? pressedScale : hovered ? hoveredScale : 1;
    if (target != to_) {
        // Starts from the scale shown now, so a release halfway through a press turns round
        // without a jump.
        from_ = scale_;
        to_ = target;
        t_ = 0;
        duration_ = target < 1 ? 0.06f : 0.15f;  // a quick give, a softer return
    }
    if (!animating()) return;
    t_ += Time::unscaledDeltaTime();
    // Capping p at 1 makes the last step land on the target; after it animating() is false and
    // redraws stop.
    float p = duration_ > 0 ? std::min(1.f, t_ / duration_) : 1;
    scale_ = from_ + (to_ - from_) * EaseOutQuad(p);
    RenderState::MarkDirty();
}

void Button::OnDisable() {
    // Update does not run while disabled, so everything is reset here and the button comes back at
    // rest instead of stuck shrunk or grown.
    pressed = hovered = false;
    scale_ = from_ = to_ = 1;
    t_ = duration_ = 0;
}

void Scrollbar::Set(float v, float s) {
    v = std::clamp(v, 0.f, 1.f);
    s = std::clamp(s, 0.f, 1.f);
    if (v == value && s == size) return;
    // Must be read before value is overwritten. A change of size alone moves the handle but does
    // not notify.
    bool moved = v != value;
    value = v;
    size = s;
    RenderState::MarkDirty();
    if (GameObject* handle = gameObject().Find(handlePath))
        if (auto* rt = handle->GetComponent<RectTransform>()) {
            // A unit track turns the handle's rectangle into fractions, which serve directly as
            // anchors; the zero size below then makes the handle fill exactly that span.
            Rect share = HandleIn({0, 0, 1, 1});
            rt->anchorMin = {share.x, share.y};
            rt->anchorMax = {share.x + share.w, share.y + share.h};
            rt->size = {0, 0};
            handle->SetLocalPosition({0, 0, handle->localPosition().z});
        }
    if (moved) onValueChanged.Invoke(value);
}

Rect Scrollbar::HandleIn(const Rect& t) const {
    // The handle can only travel over what it leaves free: size 0.2 and value 0.5 start it at 0.8
    // * 0.5 = 0.4, and value 1 ends it flush with the track. Clamped again because both fields are
    // public.
    float share = std::clamp(size, 0.f, 1.f), at = (1 - share) * std::clamp(value, 0.f, 1.f);
    if (direction == ScrollDirection::vertical) return {t.x, t.y + t.h * at, t.w, t.h * share};
    return {t.x + t.w * at, t.y, t.w * share, t.h};
}

// Works in two passes: the first adds up the height, which fixes the object's own rect, and the
// second places the children down from its top edge.
void VerticalLayoutGroup::Rebuild() {
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    std::vector<std::pair<GameObject*, RectTransform*>> items;
    float total = padding.top + padding.bottom;
    for (size_t i = 0; i < gameObject().childCount(); ++i) {
        GameObject* c = gameObject().GetChild(i);
        auto* crt = c->GetComponent<RectTransform>();
        if (!c->activeSelf() || !crt) continue;
        // Spacing goes only between items: padding 10 + 10, heights 50 and 30 and spacing 5 total
        // 105. A negative height counts as 0, here and when placing.
        total += std::max(0.f, crt->size.y) + (items.empty() ? 0 : spacing);
        items.emplace_back(c, crt);
    }
    GameObject* up = gameObject().parent();
    Rect outer = up ? FrameOf(*up).local : Screen::CanvasRect();
    // size is added to the anchor span, so the span is taken off: a total of 300 in an 800 high
    // parent with anchors 0 to 1 needs -500.
    float height = total - outer.h * (rt->anchorMax.y - rt->anchorMin.y);
    if (rt->size.y != height) {
        rt->size.y = height;
        RenderState::MarkDirty();
    }
    float width = Place(*rt, outer).size.x;
    // The own rect with its pivot at the origin, the space in which the children are placed.
    Rect own{-width * rt->pivot.x, -total * rt->pivot.y, width, total};
    // The enum lists rows of three, so the remainder is the column: lowerCenter is 7, giving 1.
    // The row has no effect, as the height fits the content.
    int column = static_cast<int>(childAlignment) % 3;  // left, centre, right
    float y = own.y + own.h - padding.top;
    for (auto [child, crt] : items) {
        Placement at = Place(*crt, own);
        float h = std::max(0.f, crt->size.y), w = at.size.x;
        float left = own.x + padding.left, right = own.x + own.w - padding.right;
        float x = column == 0   ? left + w * crt->pivot.x
                  : column == 2 ? right - w * (1 - crt->pivot.x)
                                : (left + right) / 2 + (crt->pivot.x - 0.5f) * w;
        // y is the child's top edge; with height 40 and pivot 0.5 the pivot lies 20 below it.
        float py = y - h * (1 - crt->pivot.y);
        Vector3 want{x - at.anchorRef.x, py - at.anchorRef.y, child->localPosition().z};
        // Runs every Update, so a settled child is left alone rather than moved by rounding noise.
        if (!Near(want, child->localPosition())) child->SetLocalPosition(want);
        y -= h + spacing;
    }
}

namespace {
// Holds plain pointers, which is why OnDestroy has to take a panel off the list.
std::vector<PanelTransition*>& Closing() {
    static std::vector<PanelTransition*> panels;
    return panels;
}
float EaseInQuad(float p) { return p * p; }
}  // namespace

void PanelTransition::OnEnable() {
    StopClosing();
    // Hidden and shown again in this same frame: running_ stays false, so Openness gives 1 and the
    // panel simply remains open.
    if (hiddenFrame_ == Time::frameCount()) return;
    shownAtDrawn_ = RenderState::DrawnFrames();
    t_ = 0;
    running_ = duration > 0;
    RenderState::MarkDirty();
}

void PanelTransition::OnDisable() {
    hiddenFrame_ = Time::frameCount();
    running_ = false;
    // A panel hidden before a frame showed it (in the frame it was shown, or by its own set-up
    // in a scene's first frame) was never seen: nothing to fade out.
    if (duration <= 0 || shownAtDrawn_ == RenderState::DrawnFrames()) return;
    closing_ = true;
    // Opening and closing share this clock, so each start resets it.
    t_ = 0;
    Closing().push_back(this);
    RenderState::MarkDirty();
}

void PanelTransition::OnDestroy() { StopClosing(); }

void PanelTransition::StopClosing() {
    if (!closing_) return;
    closing_ = false;
    std::erase(Closing(), this);
    RenderState::MarkDirty();
}

void PanelTransition::TickClosing(float dt) {
    // StopClosing erases from the list, so the loop walks a copy.
    auto copy = Closing();
    for (PanelTransition* p : copy) {
        p->t_ += dt;
        // With duration 0.2 the closing ends after 0.15 seconds.
        if (p->t_ >= p->duration * closeShare) p->StopClosing();
    }
    if (!copy.empty()) RenderState::MarkDirty();
}

bool PanelTransition::AnyClosing() { return !Closing().empty(); }

void PanelTransition::Update() {
    if (!running_) return;
    t_ += Time::unscaledDeltaTime();
    running_ = t_ < duration;
    // Also marks the step that ends the run, so the fully open panel gets drawn.
    RenderState::MarkDirty();
}

bool PanelTransition::IsBackdrop(const GameObject& child) const {
    return !backdropPath.empty() && child.parent() == &gameObject() &&
           gameObject().Find(backdropPath) == &child;
}

float PanelTransition::Openness() const {
    // Checked first because a closing panel is no longer running. Halfway through closing this
    // gives 1 - 0.25 = 0.75, while halfway through opening the line below gives 1 - 0.125 = 0.875.
    if (closing_) return 1 - EaseInQuad(std::clamp(t_ / (duration * closeShare), 0.f, 1.f));
    if (!running_ || duration <= 0) return 1;
    return EaseOutCubic(std::clamp(t_ / duration, 0.f, 1.f));
}

void ParticleEffect::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleEffect::Play() {
    // Playing again restarts the burst instead of adding to it.
    particles_.clear();
    // Its own generator: effects must not shift the game's random draws.
    static std::minstd_rand rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < count; ++i) {
        float angle = 6.2831853f * unit(rng);
        // Speeds spread from half to one and a half times the setting: 300 gives 150 to 450.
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
        // Velocity changes before position, so this frame's gravity already counts in the move; y
        // points up, so a negative gravity pulls down.
        p.velocity.y += gravity * dt;
        p.position = p.position + p.velocity * dt;
    }
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    // The effect ends itself with its last particle; the redraw below then clears it from the
    // picture.
    playing_ = !particles_.empty();
    RenderState::MarkDirty();
}
