/*
 * Turns the frame's pointer input into button clicks, slider moves and list scrolling. Process
 * runs press, drag and release in that order, so a tap that begins and ends within one frame still
 * clicks. Between frames only the id of the pressed object is kept, 0 for none, and it is looked
 * up again each time because the object may be gone by then. Hit testing walks the draw order
 * backwards, so what is drawn on top gets the press.
 */
#include "platform/ui/UiEvents.h"

#include <algorithm>

#include "platform/Render.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"

namespace {

bool TakesPresses(const GameObject& o) {
    // HitTest reads the RectTransform of whatever passes here without checking it again.
    if (!o.GetComponent<RectTransform>()) return false;
    if (auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* r = o.GetComponent<RawImage>(); r && r->enabled() && r->raycastTarget) return true;
    if (auto* t = o.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    return false;
}

void Collect(GameObject& o, std::vector<GameObject*>& out) {
    // An inactive object hides its whole subtree. Parents go in before their children, so children
    // count as on top.
    if (!o.activeSelf()) return;
    out.push_back(&o);
    for (size_t i = 0; i < o.childCount(); ++i) Collect(*o.GetChild(i), out);
}

// Inside every clipping scroll view above it.
bool Visible(const GameObject& o, Vector2 p) {
    // Starts at the parent: a scroll view is not clipped by itself, only by those around it.
    for (const GameObject* at = o.parent(); at; at = at->parent())
        if (at->GetComponent<ScrollRect>())
            if (auto* rt = at->GetComponent<RectTransform>(); rt && !rt->CanvasRect().Contains(p))
                return false;
    return true;
}

template <class T>
T* InParents(GameObject* o) {
    // Begins with the object itself, so a press on a button's label finds the button; a disabled
    // component is passed over and the search goes on upwards.
    for (; o; o = o->parent())
        if (auto* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void SlideTo(Slider& s, Vector2 canvas) {
    auto* rt = s.GetComponent<RectTransform>();
    if (!rt || !s.interactable) return;
    Rect r = rt->CanvasRect();
    // With the left edge at 100 and a width of 200, a pointer at 150 gives 0.25, or 2.5 on a 0 to
    // 10 slider. Beyond either end it stays at that end.
    float t = r.w <= 0 ? 0 : std::clamp((canvas.x - r.x) / r.w, 0.f, 1.f);
    s.SetValue(s.minValue + t * (s.maxValue - s.minValue));
}

}  // namespace

std::vector<GameObject*> UiEvents::DrawOrder(const World& world) {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (const auto& root : world.roots()) {
        std::vector<Canvas*> found;
        root->GetComponentsInChildren(found);
        for (Canvas* c : found) canvases.emplace_back(c->sortingOrder, &c->gameObject());
    }
    // Stable, so canvases of equal order keep the order in which the world's roots yielded them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<GameObject*> out;
    for (auto& [order, canvas] : canvases) Collect(*canvas, out);
    return out;
}

GameObject* UiEvents::HitTest(const World& world, Vector2 canvasPoint) {
    std::vector<GameObject*> order = DrawOrder(world);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        if (!TakesPresses(*o)) continue;
        if (o->GetComponent<RectTransform>()->CanvasRect().Contains(canvasPoint) &&
            Visible(*o, canvasPoint))
            return o;
    }
    return nullptr;
}

void UiEvents::Process(World& world, InputState& input) {
    if (input.pressedThisFrame) {
        Press(world, Screen::ScreenToCanvas(input.pressPosition));
        if (pressed_) input.pressTakenByUi = true;
    }
    // A press that hit no widget leaves the id at 0, so moving onto one later does not start a
    // drag.
    if (!pressed_) return;
    if (input.held && !input.pressedThisFrame)
        Drag(world, Screen::ScreenToCanvas(input.pointerPosition));
    if (input.releasedThisFrame) Release(world, Screen::ScreenToCanvas(input.pointerPosition));
}

void UiEvents::Press(World& world, Vector2 canvas) {
    pressed_ = 0;
    GameObject* hit = HitTest(world, canvas);
    if (!hit) return;
    pressed_ = hit->id();
    last_ = canvas;
    Button* b = InParents<Button>(hit);
    if (b && b->interactable) {
        b->pressed = true;
        RenderState::MarkDirty();
    }
    if (auto* s = InParents<Slider>(hit)) SlideTo(*s, canvas);
}

void UiEvents::Drag(World& world, Vector2 canvas) {
    GameObject* hit = world.ById(pressed_);
    if (!hit) return;
    // A slider inside a list takes the drag for itself, and the list stays still.
    if (auto* s = InParents<Slider>(hit)) {
        SlideTo(*s, canvas);
    } else if (auto* sr = InParents<ScrollRect>(hit)) {
        sr->ScrollBy(canvas - last_);
    }
    // Moved on each time, so ScrollBy gets just the step since the last call, not the distance
    // from the press.
    last_ = canvas;
}

void UiEvents::Release(World& world, Vector2 canvas) {
    GameObject* hit = world.ById(pressed_);
    pressed_ = 0;
    if (!hit) return;
    Button* b = InParents<Button>(hit);
    if (!b) return;
    bool wasPressed = b->pressed;
    b->pressed = false;
    RenderState::MarkDirty();
    // A click is a press and release on the same button, and not a drag of the list it sits in.
    GameObject* under = HitTest(world, canvas);
    // `under` may be another child of the same button. `wasPressed` is false if the button was not
    // interactable when the press began.
    if (wasPressed && b->interactable && under && InParents<Button>(under) == b)
        b->onClick.Invoke();
}

bool UiEvents::AnimationsRunning(const World& world) {
    for (auto* p : world.FindObjectsOfType<ParticleEffect>())
        if (p->isPlaying()) return true;
    return false;
}
