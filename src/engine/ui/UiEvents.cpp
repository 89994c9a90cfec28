#include "engine/ui/UiEvents.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"

namespace {

bool TakesPresses(const GameObject& o) {
    if (!o.GetComponent<RectTransform>()) return false;
    if (auto* i = o.GetComponent<Image>(); i && i->enabled() && i->raycastTarget) return true;
    if (auto* r = o.GetComponent<RawImage>(); r && r->enabled() && r->raycastTarget) return true;
    if (auto* t = o.GetComponent<Text>(); t && t->enabled() && t->raycastTarget) return true;
    if (auto* b = o.GetComponent<Scrollbar>(); b && b->enabled() && b->interactable) return true;
    return false;
}

template <class T>
T* InParents(GameObject* o) {
    for (; o; o = o->parent())
        if (auto* t = o->GetComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

void SlideTo(Slider& s, Vector2 canvas) {
    auto* rt = s.GetComponent<RectTransform>();
    if (!rt || !s.interactable) return;
    Rect r = rt->CanvasRect();
    float t = r.w <= 0 ? 0 : std::clamp((canvas.x - r.x) / r.w, 0.f, 1.f);
    s.SetValue(s.minValue + t * (s.maxValue - s.minValue));
}

// The handle follows the finger along the track, and the list follows the handle.
void DragScrollbar(Scrollbar& bar, Vector2 delta) {
    auto* rt = bar.GetComponent<RectTransform>();
    ScrollRect* owner = ScrollRect::Owning(bar);
    if (!rt || !owner) return;
    Rect track = rt->CanvasRect();
    bool vertical = bar.direction == ScrollDirection::vertical;
    float room = (vertical ? track.h : track.w) * (1 - std::clamp(bar.size, 0.f, 1.f));
    if (room <= 0) return;
    float v = bar.value + (vertical ? delta.y : delta.x) / room;
    if (vertical)
        owner->SetVerticalNormalizedPosition(v);
    else
        owner->SetHorizontalNormalizedPosition(v);
}

}  // namespace

std::vector<GameObject*> UiEvents::DrawOrder(const World& world) {
    std::vector<GameObject*> out;
    for (const UiNode& n : CollectUi(world, UiCanvases::aboveWorld)) out.push_back(n.object);
    return out;
}

// Backdrop canvases behind the world take no presses: the board lies above them.
std::optional<UiNode> UiEvents::HitNode(const World& world, Vector2 canvasPoint) {
    std::vector<UiNode> nodes = CollectUi(world, UiCanvases::aboveWorld);
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        if (!it->raycasts || !TakesPresses(*it->object)) continue;
        if (it->clipped && !it->clip.Contains(canvasPoint)) continue;
        if (it->frame.CanvasRect().Contains(canvasPoint)) return *it;
    }
    return std::nullopt;
}

GameObject* UiEvents::HitTest(const World& world, Vector2 canvasPoint) {
    auto node = HitNode(world, canvasPoint);
    return node ? node->object : nullptr;
}

void UiEvents::Process(World& world, InputState& input) {
    PanelTransition::TickClosing(Time::unscaledDeltaTime());
    Wheel(world, input);
    Hover(world, input);
    if (input.pressedThisFrame) {
        Press(world, Screen::ScreenToCanvas(input.pressPosition));
        if (pressed_) input.pressTakenByUi = true;
    }
    if (!pressed_) return;
    if (input.held && !input.pressedThisFrame)
        Drag(world, Screen::ScreenToCanvas(input.pointerPosition));
    if (input.releasedThisFrame) Release(world, Screen::ScreenToCanvas(input.pointerPosition));
}

void UiEvents::Press(World& world, Vector2 canvas) {
    pressed_ = 0;
    scrolling_ = false;
    auto node = HitNode(world, canvas);
    if (!node) return;
    GameObject* hit = node->object;
    pressed_ = hit->id();
    pressInteractable_ = node->interactable;
    start_ = last_ = canvas;
    if (!pressInteractable_) return;
    // A finger that stops a gliding list does not also press the entry that slid under it.
    if (auto* sr = InParents<ScrollRect>(hit); sr && sr->Catch()) return;
    Button* b = InParents<Button>(hit);
    if (b && b->interactable) {
        b->pressed = true;
        RenderState::MarkDirty();
    }
    if (auto* s = InParents<Slider>(hit)) SlideTo(*s, canvas);
}

void UiEvents::Drag(World& world, Vector2 canvas) {
    GameObject* hit = world.ById(pressed_);
    if (!hit || !pressInteractable_) return;
    if (auto* s = InParents<Slider>(hit)) {
        SlideTo(*s, canvas);
    } else if (auto* bar = InParents<Scrollbar>(hit); bar && bar->interactable) {
        DragScrollbar(*bar, canvas - last_);
    } else if (auto* sr = InParents<ScrollRect>(hit)) {
        Vector2 moved = canvas - start_;
        if (!scrolling_ && std::hypot(moved.x, moved.y) >= dragThreshold) {
            // From here on it is a drag of the list, not a press of what lies in it.
            scrolling_ = true;
            if (Button* b = InParents<Button>(hit)) b->pressed = false;
            sr->BeginDrag();
            sr->Drag(moved);
        } else if (scrolling_) {
            sr->Drag(canvas - last_);
        }
    }
    last_ = canvas;
}

void UiEvents::Release(World& world, Vector2 canvas) {
    GameObject* hit = world.ById(pressed_);
    pressed_ = 0;
    if (!hit) return;
    if (scrolling_)
        if (auto* sr = InParents<ScrollRect>(hit)) sr->EndDrag();
    scrolling_ = false;
    Button* b = InParents<Button>(hit);
    if (!b) return;
    bool wasPressed = b->pressed;
    b->pressed = false;
    RenderState::MarkDirty();
    // A click is a press and release on the same button, and not a drag of the list it sits in.
    GameObject* under = HitTest(world, canvas);
    if (wasPressed && b->interactable && under && InParents<Button>(under) == b)
        b->onClick.Invoke();
}

// The list under the pointer, as a press there would find it; not while a drag moves a list.
void UiEvents::Wheel(World& world, const InputState& input) {
    if (input.wheel == Vector2{} || scrolling_) return;
    auto node = HitNode(world, Screen::ScreenToCanvas(input.pointerPosition));
    if (!node || !node->interactable) return;
    if (auto* sr = InParents<ScrollRect>(node->object)) sr->Wheel(input.wheel);
}

// Only a mouse hovers. The pointer standing still over a screen that did not change cannot find
// another button, so the search runs when either moved.
void UiEvents::Hover(World& world, const InputState& input) {
    if (!input.mouseOver) hoverDrawn_ = UINT64_MAX;  // a pointer back in the window looks again
    if (!input.mouseOver && hovered_ == 0) return;   // a phone, or a mouse out of the window
    const uint64_t drawn = RenderState::DrawnFrames();
    if (input.pointerPosition == hoverPointer_ && drawn == hoverDrawn_) return;
    hoverPointer_ = input.pointerPosition;
    if (input.mouseOver) hoverDrawn_ = drawn;
    Button* now = nullptr;
    if (input.mouseOver)
        if (auto node = HitNode(world, Screen::ScreenToCanvas(input.pointerPosition));
            node && node->interactable)
            if (Button* b = InParents<Button>(node->object); b && b->interactable) now = b;
    GameObject* before = world.ById(hovered_);
    Button* was = before ? before->GetComponent<Button>() : nullptr;
    if (was == now) return;
    if (was) was->hovered = false;
    if (now) now->hovered = true;
    hovered_ = now ? now->gameObject().id() : 0;
    RenderState::MarkDirty();
}

// Asked before every wait of the loop: one walk over the shown objects, not one per kind.
bool UiEvents::AnimationsRunning(const World& world) {
    if (PanelTransition::AnyClosing()) return true;
    std::vector<Component*> all;
    for (const auto& root : world.roots()) root->GetComponentsInChildren(all);
    for (Component* c : all) {
        if (auto* p = dynamic_cast<ParticleEffect*>(c); p && p->isPlaying()) return true;
        if (auto* b = dynamic_cast<Button*>(c); b && b->animating()) return true;
        if (auto* s = dynamic_cast<ScrollRect*>(c); s && s->moving()) return true;
        if (auto* t = dynamic_cast<PanelTransition*>(c); t && t->running()) return true;
    }
    return false;
}
