/*
 * Converts between window pixels, the reference canvas and world units, keeps the state of sprites
 * and lines, and picks objects under a screen point. Screen::Viewport is worked out afresh on each
 * call from the window, the reference size and the landscape requests, and the canvas and camera
 * conversions build on it, so a resize needs no notification. Picking turns a screen point into a
 * world point through the camera, then tests it against the hit boxes.
 */
#include "engine/Render.h"

#include <algorithm>
#include <limits>

#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Time.h"

namespace {
Vector2 g_reference;
}

Vector2 Screen::ReferenceSize() { return g_reference; }
void Screen::SetReferenceSize(Vector2 size) { g_reference = size; }

namespace {
int g_landscapeRequests = 0;
}

Vector2 Screen::WindowSize() {
    return Engine::HasCurrent() ? Engine::Current().window().WindowSize() : g_reference;
}

void Screen::RequestLandscape(bool on) {
    // Stops at zero, so a surplus release cannot cancel out a later request.
    g_landscapeRequests = std::max(0, g_landscapeRequests + (on ? 1 : -1));
    RenderState::MarkDirty();
}

Vector2 Screen::ArrangedReference(Vector2 reference, Vector2 window) {
    // With a request active, a 1080x1920 reference in a 1600x900 window becomes 1920x1080, and the
    // scale rises from 900/1920 = 0.47 to 900/1080 = 0.83.
    const bool turn = g_landscapeRequests > 0 && window.x > window.y && reference.y > reference.x;
    return turn ? Vector2{reference.y, reference.x} : reference;
}

Vector2 Screen::CanvasReference() { return ArrangedReference(g_reference, WindowSize()); }

Arrangement Screen::CurrentArrangement() {
    return CanvasReference() == g_reference ? Arrangement::portrait : Arrangement::landscape;
}

Rect Screen::Viewport() {
    Vector2 w = WindowSize(), ref = ArrangedReference(g_reference, w);
    // The smaller ratio lets both sides fit: a 500x2000 reference in a 1000x1000 window scales by
    // 0.5 to 250x1000, placed at x = 375.
    float scale = std::min(w.x / ref.x, w.y / ref.y);
    float vw = ref.x * scale, vh = ref.y * scale;
    return {(w.x - vw) / 2, (w.y - vh) / 2, vw, vh};
}

float Screen::CanvasScale() { return Viewport().h / CanvasReference().y; }

Vector2 Screen::CanvasToScreen(Vector2 c) {
    Rect v = Viewport();
    float s = CanvasScale();
    // The y term is subtracted because canvas y grows upwards and window y downwards.
    return {v.x + v.w / 2 + c.x * s, v.y + v.h / 2 - c.y * s};
}

Vector2 Screen::ScreenToCanvas(Vector2 p) {
    Rect v = Viewport();
    float s = CanvasScale();
    // A window with no area gives scale 0, which must not be divided by.
    if (s <= 0) return {};
    return {(p.x - v.x - v.w / 2) / s, (v.y + v.h / 2 - p.y) / s};
}

Rect Screen::CanvasRect() {
    Vector2 w = WindowSize();
    float s = CanvasScale();
    if (s <= 0) {
        Vector2 ref = CanvasReference();
        return {-ref.x / 2, -ref.y / 2, ref.x, ref.y};
    }
    // A 1000x1000 window at scale 0.5 spans 2000x2000 canvas units, from (-1000, -1000).
    return {-w.x / s / 2, -w.y / s / 2, w.x / s, w.y / s};
}

namespace {
struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
} g_safeInsets;
}  // namespace

void Screen::SetSafeAreaInsets(float left, float top, float right, float bottom) {
    g_safeInsets = {left, top, right, bottom};
    RenderState::MarkDirty();
}

Rect Screen::SafeCanvasRect() {
    Rect r = CanvasRect();
    float s = CanvasScale();
    if (s <= 0) return r;
    const Insets& i = g_safeInsets;
    // The rect starts at its lower-left corner, so the bottom inset, not the top one, raises y.
    return {r.x + i.left / s, r.y + i.bottom / s, std::max(0.f, r.w - (i.left + i.right) / s),
            std::max(0.f, r.h - (i.top + i.bottom) / s)};
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Rect v = Screen::Viewport();
    // The view is twice orthographicSize high: size 5 over 1000 pixels gives 0.01 units per pixel.
    float unitsPerPixel = v.h <= 0 ? 0 : 2 * orthographicSize / v.h;
    Vector3 c = gameObject().position();
    return {c.x + (screen.x - v.x - v.w / 2) * unitsPerPixel,
            c.y - (screen.y - v.y - v.h / 2) * unitsPerPixel, 0};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Rect v = Screen::Viewport();
    float pixelsPerUnit = orthographicSize <= 0 ? 0 : v.h / (2 * orthographicSize);
    Vector3 c = gameObject().position();
    return {v.x + v.w / 2 + (world.x - c.x) * pixelsPerUnit,
            v.y + v.h / 2 - (world.y - c.y) * pixelsPerUnit};
}

void SpriteRenderer::SetSprite(const Sprite* sprite) {
    sprite_ = sprite;
    // Once SetSize has run, a new sprite no longer changes the size.
    if (!sizeSet_) size_ = sprite ? sprite->size() : Vector2{1, 1};
    RenderState::MarkDirty();
}

void SpriteRenderer::SetSize(Vector2 size) {
    size_ = size;
    sizeSet_ = true;
    RenderState::MarkDirty();
}

void SpriteRenderer::SetColor(Color c) {
    color_ = c;
    RenderState::MarkDirty();
}

void SpriteRenderer::SetSortingOrder(int order) {
    sortingOrder_ = order;
    RenderState::MarkDirty();
}

void LineRenderer::SetPositionCount(int count) {
    points_.resize(static_cast<size_t>(std::max(count, 0)));
    RenderState::MarkDirty();
}

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || index >= positionCount()) return;
    points_[static_cast<size_t>(index)] = p;
    RenderState::MarkDirty();
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetSortingOrder(int order) {
    sortingOrder_ = order;
    RenderState::MarkDirty();
}

void LightningLine::Update() {
    sinceRefresh_ += Time::deltaTime();
    if (sinceRefresh_ < duration) return;
    // Time beyond the period is dropped, so a long frame causes one refresh, not several.
    sinceRefresh_ = 0;
    Refresh();
}

void LightningLine::Refresh() {
    auto* line = GetComponent<LineRenderer>();
    if (!line) return;
    int segments = std::max(generations, 1);
    // Segments need one more point than their number: 4 segments put points at 0, 0.25, 0.5, 0.75
    // and 1 of the way.
    line->SetPositionCount(segments + 1);
    for (int i = 0; i <= segments; ++i)
        line->SetPosition(i, Vector3::Lerp(startPosition, endPosition, float(i) / float(segments)));
}

bool HitBox::Contains(Vector3 p) const {
    Vector3 c = gameObject().position();
    Vector3 s = gameObject().lossyScale();
    // A negative scale mirrors the object; the absolute value keeps the half sizes positive, while
    // the offset below keeps its sign and flips along.
    float hw = size.x * std::abs(s.x) / 2, hh = size.y * std::abs(s.y) / 2;
    float cx = c.x + offset.x * s.x, cy = c.y + offset.y * s.y;
    return p.x >= cx - hw && p.x <= cx + hw && p.y >= cy - hh && p.y <= cy + hh;
}

GameObject* Picking::Raycast(const Camera& camera, Vector2 screen) {
    if (!Engine::HasCurrent()) return nullptr;
    // Blocks just the exact press position; other points are still tested.
    if (Input::PressTakenByUi() && screen == Input::pressPosition()) return nullptr;
    Vector3 p = camera.ScreenToWorldPoint(screen);
    GameObject* best = nullptr;
    float bestZ = std::numeric_limits<float>::infinity();
    for (HitBox* box : Engine::Current().world().FindObjectsOfType<HitBox>()) {
        if (!box->enabled() || !box->Contains(p)) continue;
        // The camera looks along +z, so the smallest z is nearest.
        float z = box->gameObject().position().z;
        // Strict comparison: at equal z the box found first wins.
        if (z < bestZ) {
            bestZ = z;
            best = &box->gameObject();
        }
    }
    return best;
}
