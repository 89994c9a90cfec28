/*
 * Turns the object tree under the canvases into a flat list of widgets with their places on the
 * canvas. CollectUi finds the outermost enabled canvases, sorts them and walks each one, handing a
 * Context down by value so that one branch can't affect its siblings. ChildFrame works out a
 * child's frame from its parent's frame; FrameOf gets the same answer for a single object by
 * recursing up to the root first. No frame is kept between calls, so each call sees the components
 * as they are at that moment.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include "engine/Render.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"

// A negative scale swaps the corners, so the smaller one is taken and the size uses the absolute
// scale. With origin.x 100, scale.x -2, local.x -10 and local.w 30, the corners map to 120 and 60,
// which gives x 60 and width 60.
Rect UiFrame::CanvasRect() const {
    float w = local.w * std::abs(scale.x), h = local.h * std::abs(scale.y);
    Vector2 a = ToCanvas({local.x, local.y});
    Vector2 b = ToCanvas({local.x + local.w, local.y + local.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), w, h};
}

Vector2 UiFrame::ToCanvas(Vector2 p) const {
    return {origin.x + p.x * scale.x, origin.y + p.y * scale.y};
}

// Anchors are fractions of the parent's rect, and `size` is added to the span between them: a span
// of 1000 with size.x -40 gives 960, while anchors that coincide give `size` itself. The object's
// own position isn't included; callers add it to anchorRef.
Placement Place(const RectTransform& rt, const Rect& p) {
    Vector2 a0{p.x + p.w * rt.anchorMin.x, p.y + p.h * rt.anchorMin.y};
    Vector2 a1{p.x + p.w * rt.anchorMax.x, p.y + p.h * rt.anchorMax.y};
    Vector2 span = a1 - a0;
    return {{a0.x + span.x * rt.pivot.x, a0.y + span.y * rt.pivot.y},
            {std::max(0.f, span.x + rt.size.x), std::max(0.f, span.y + rt.size.y)}};
}

namespace {

// Rects that don't overlap give a width or height of zero, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// The search starts at the parent, so a canvas on `o` itself doesn't count; a disabled canvas
// above does.
bool HasCanvasAbove(const GameObject& o) {
    for (const GameObject* at = o.parent(); at; at = at->parent())
        if (at->GetComponent<Canvas>()) return true;
    return false;
}

// A root canvas spans the window; a reference resolution other than the engine's scales it.
UiFrame RootFrame(const GameObject& o) {
    Rect window = Screen::CanvasRect();
    float k = 1;
    if (auto* c = o.GetComponent<Canvas>()) {
        Vector2 ref = c->referenceResolution.x > 0 && c->referenceResolution.y > 0
                          ? c->referenceResolution
                          : Screen::CanvasReference();
        Vector2 w = Screen::WindowSize();
        // `k` is this canvas's fit to the window relative to the engine's: with own 2 and base 1
        // it is 2, and a window 1000 canvas units wide becomes 500 local units. The local rect is
        // divided by the same `k` the frame scales by, so it still covers the window exactly.
        float base = Screen::CanvasScale();
        float own = std::min(w.x / ref.x, w.y / ref.y);
        if (base > 0 && own > 0) k = own / base;
    }
    return {{0, 0}, {k, k}, {window.x / k, window.y / k, window.w / k, window.h / k}};
}

// Its own rect clipped to the safe area, expressed again around its pivot.
void ApplySafeArea(UiFrame& f) {
    // A zero scale can't be divided out again, so such a frame keeps its rect.
    if (f.scale.x == 0 || f.scale.y == 0) return;
    Rect r = Intersect(f.CanvasRect(), Screen::SafeCanvasRect());
    float sx = std::abs(f.scale.x), sy = std::abs(f.scale.y);
    f.local = {(r.x - f.origin.x) / sx, (r.y - f.origin.y) / sy, r.w / sx, r.h / sy};
    // Dividing by the absolute scale ignores mirroring, so a mirrored axis is flipped about the
    // pivot. With origin 0 and scale -1, a canvas span of 10 to 30 becomes -30 to -10, which
    // ToCanvas maps back to 30 and 10.
    if (f.scale.x < 0) f.local.x = -(f.local.x + f.local.w);
    if (f.scale.y < 0) f.local.y = -(f.local.y + f.local.h);
}

bool Draws(const GameObject& o) {
    return o.GetComponent<Image>() || o.GetComponent<RawImage>() || o.GetComponent<Text>();
}

// How far what `o` and its subtree draw reach below and above `origin` (its pivot's height in
// the panel's units), laid out in `parentLocal`.
void DrawnSpan(const GameObject& o, const Rect& parentLocal, float origin, float scale, float& low,
               float& high) {
    if (!o.activeSelf()) return;
    const Vector3 lp = o.localPosition(), ls = o.localScale();
    Rect local = parentLocal;
    if (auto* rt = o.GetComponent<RectTransform>()) {
        Placement at = Place(*rt, parentLocal);
        origin += (at.anchorRef.y + lp.y) * scale;
        local = {-at.size.x * rt->pivot.x, -at.size.y * rt->pivot.y, at.size.x, at.size.y};
    } else {
        origin += lp.y * scale;
        local.y -= lp.y;
    }
    // Must follow the origin's move: a position is in the parent's units, and an object's own
    // scale applies only to what it holds.
    scale *= std::abs(ls.y);
    // A scroll view shows its content inside its own rect, however long the list.
    const bool scrolls = o.GetComponent<ScrollRect>() != nullptr;
    if (Draws(o) || scrolls) {
        low = std::min(low, origin + local.y * scale);
        high = std::max(high, origin + (local.y + local.h) * scale);
    }
    if (scrolls) return;
    for (size_t i = 0; i < o.childCount(); ++i)
        DrawnSpan(*o.GetChild(i), local, origin, scale, low, high);
}

// Panels are authored for the portrait canvas, near twice as tall as a landscape one: there
// their content (the backdrop aside) shrinks about the panel's pivot until it fits the window's
// height. A panel laid out for landscape fits already and stays as it is.
float LandscapeFit(const GameObject& panel, const PanelTransition& pt, const Rect& local) {
    if (Screen::CurrentArrangement() != Arrangement::landscape) return 1;
    constexpr float margin = 24;
    // Starting both at the pivot means a side where nothing reaches past it sets no limit.
    float low = 0, high = 0;
    for (size_t i = 0; i < panel.childCount(); ++i)
        if (const GameObject& c = *panel.GetChild(i); !pt.IsBackdrop(c))
            DrawnSpan(c, local, 0, 1, low, high);
    float fit = 1;
    // If the rect's top is 540 above the pivot and the content reaches 1032, the fit is (540 - 24)
    // / 1032 = 0.5. The line below does the same downwards, where both numbers are normally
    // negative.
    if (high > 0) fit = std::min(fit, (local.y + local.h - margin) / high);
    if (low < 0) fit = std::min(fit, (local.y + margin) / low);
    // The lower bound also catches a pivot lying within the margin of an edge, where the quotient
    // is zero or negative.
    return std::clamp(fit, 0.1f, 1.f);
}

// `pf` is a copy, so the panel's scale reaches this child without touching its siblings; that is
// how the backdrop keeps its full size.
UiFrame ChildFrame(const GameObject& child, const GameObject& parent, UiFrame pf) {
    if (auto* pt = parent.GetComponent<PanelTransition>();
        pt && pt->enabled() && !pt->IsBackdrop(child)) {
        const float k = pt->scale() * LandscapeFit(parent, *pt, pf.local);
        pf.scale = {pf.scale.x * k, pf.scale.y * k};
        // The landscape fit is left out of `motion`, because it lasts while the panel's own scale
        // is passing.
        pf.motion *= pt->scale();
    }
    Vector3 lp = child.localPosition(), ls = child.localScale();
    float press = 1;
    if (auto* b = child.GetComponent<Button>(); b && b->enabled()) press = b->visualScale();
    UiFrame f;
    f.scale = {pf.scale.x * ls.x * press, pf.scale.y * ls.y * press};
    f.motion = pf.motion * press;
    if (auto* rt = child.GetComponent<RectTransform>()) {
        Placement at = Place(*rt, pf.local);
        f.origin = pf.ToCanvas(at.anchorRef + Vector2{lp.x, lp.y});
        f.local = {-at.size.x * rt->pivot.x, -at.size.y * rt->pivot.y, at.size.x, at.size.y};
    } else {
        // A plain object passes its parent's rect on, seen from its own position.
        f.origin = pf.ToCanvas({lp.x, lp.y});
        // A zero scale is replaced by 1 for the division only; `f.scale` still holds the zero, so
        // nothing shows.
        float sx = ls.x * press == 0 ? 1 : ls.x * press, sy = ls.y * press == 0 ? 1 : ls.y * press;
        f.local = {(pf.local.x - lp.x) / sx, (pf.local.y - lp.y) / sy, pf.local.w / std::abs(sx),
                   pf.local.h / std::abs(sy)};
    }
    // Comes last, since the clipping needs the finished origin, scale and rect.
    if (auto* safe = child.GetComponent<SafeArea>(); safe && safe->enabled()) ApplySafeArea(f);
    return f;
}

// What a widget inherits on the way down; Collect copies it at each level and narrows the copy.
struct Context {
    UiFrame frame;
    float alpha = 1;
    bool interactable = true, raycasts = true, clipped = false;
    Rect clip;
};

// A closing panel is collected although hidden: drawn, never pressed.
bool Closing(const GameObject& o) {
    auto* pt = o.GetComponent<PanelTransition>();
    return pt && pt->enabled() && pt->closing();
}

// Adds an object before its children and the children in order, which makes the list the drawing
// order. A group or panel transition affects its own object as well as those below it.
void Collect(GameObject& o, const Context& at, std::vector<UiNode>& out) {
    Context here = at;
    if (auto* g = o.GetComponent<CanvasGroup>(); g && g->enabled()) {
        here.alpha *= std::clamp(g->alpha, 0.f, 1.f);
        here.interactable = here.interactable && g->interactable;
        here.raycasts = here.raycasts && g->blocksRaycasts;
    }
    if (auto* pt = o.GetComponent<PanelTransition>(); pt && pt->enabled()) {
        here.alpha *= pt->alpha();
        // An opening panel takes presses without acting on them: quick taps meant for the
        // screen before it would otherwise close it unseen.
        here.interactable = here.interactable && !pt->running();
    }
    out.push_back(
        {&o, here.frame, here.alpha, here.interactable, here.raycasts, here.clipped, here.clip});
    // A scroll view's own node is already in the list, so its rect clips its children and not
    // itself. Inside another scroll view the two clips are intersected.
    Context below = here;
    if (auto* sr = o.GetComponent<ScrollRect>();
        sr && sr->enabled() && o.GetComponent<RectTransform>()) {
        Rect own = here.frame.CanvasRect();
        below.clip = here.clipped ? Intersect(here.clip, own) : own;
        below.clipped = true;
    }
    for (size_t i = 0; i < o.childCount(); ++i) {
        GameObject& child = *o.GetChild(i);
        // An inactive child is collected only while its panel is closing, and the cleared
        // `raycasts` carries down to everything inside it.
        bool ghost = !child.activeSelf();
        if (ghost && !Closing(child)) continue;
        Context next = below;
        next.raycasts = below.raycasts && !ghost;
        next.frame = ChildFrame(child, o, here.frame);
        Collect(child, next, out);
    }
}

// Stops at the first enabled canvas on a branch; canvases nested in it are collected as part of
// it. A disabled canvas is passed through and its children are searched.
void FindRootCanvases(const GameObject& o, std::vector<Canvas*>& out) {
    if (!o.activeSelf()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
        out.push_back(c);
        return;
    }
    for (size_t i = 0; i < o.childCount(); ++i) FindRootCanvases(*o.GetChild(i), out);
}

}  // namespace

// A canvas with another one above it is placed like an ordinary child. Active state isn't looked
// at, so hidden objects have a frame too.
UiFrame FrameOf(const GameObject& o) {
    const GameObject* parent = o.parent();
    if (!parent || (o.GetComponent<Canvas>() && !HasCanvasAbove(o))) {
        UiFrame f = RootFrame(o);
        if (auto* safe = o.GetComponent<SafeArea>(); safe && safe->enabled()) ApplySafeArea(f);
        return f;
    }
    return ChildFrame(o, *parent, FrameOf(*parent));
}

std::vector<UiNode> CollectUi(const World& world, UiCanvases which) {
    std::vector<Canvas*> canvases;
    for (const auto& root : world.roots()) FindRootCanvases(*root, canvases);
    // The sort is stable so that canvases of equal sorting order keep their order in the scene.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    std::vector<UiNode> out;
    for (Canvas* c : canvases) {
        bool behind = c->sortingOrder < 0;
        if ((which == UiCanvases::behindWorld && !behind) ||
            (which == UiCanvases::aboveWorld && behind))
            continue;
        Context root;
        root.frame = FrameOf(c->gameObject());
        Collect(c->gameObject(), root, out);
    }
    return out;
}
