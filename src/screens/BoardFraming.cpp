/*
 * Zooms and moves the level camera so that the board fills the room left by the marked widgets.
 * Each frame Reframe gathers its inputs, FitBoard cuts the widgets out of the safe area in canvas
 * units, and the result is turned back into a camera size and position. Once the outcome has held
 * for a few frames the work is skipped until an input changes or the marks are forgotten.
 */
#include "screens/BoardFraming.h"

#include <algorithm>

#include "board/ItemManager.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"

namespace {

constexpr int kSettledFrames = 3;

// The smaller ratio lets the whole board fit: a 1000 x 1500 room and a 500 x 1000 board give
// min(2, 1.5) = 1.5. An empty or negative side gives 0, meaning no fit.
float FitScale(const Rect& r, Vector2 extent) {
    if (r.w <= 0 || r.h <= 0 || extent.x <= 0 || extent.y <= 0) return 0;
    return std::min(r.w / extent.x, r.h / extent.y);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Rect Inset(const Rect& r, float by) { return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by}; }

// The part of `room` on one side of `obstacle`: the side where the board can be largest.
Rect CutAway(const Rect& room, const Rect& obstacle, Vector2 extent) {
    // Rects that only touch do not count as overlapping.
    if (!Overlap(room, obstacle)) return room;
    const float top = room.y + room.h, right = room.x + room.w;
    const float oTop = obstacle.y + obstacle.h, oRight = obstacle.x + obstacle.w;
    const Rect sides[] = {
        {room.x, oTop, room.w, top - oTop},             // above it
        {room.x, room.y, room.w, obstacle.y - room.y},  // below it
        {room.x, room.y, obstacle.x - room.x, room.h},  // left of it
        {oRight, room.y, right - oRight, room.h},       // right of it
    };
    // A strip can come out with a negative side where the obstacle sticks out of the room;
    // FitScale rates it 0. On a tie the earlier strip stays.
    const Rect* best = &sides[0];
    for (const Rect& side : sides)
        if (FitScale(side, extent) > FitScale(*best, extent)) best = &side;
    return *best;
}

}  // namespace

BoardView FitBoard(Rect room, const std::vector<Rect>& keepClear, Vector2 extent, float margin) {
    room = Inset(room, margin);
    // A negative inset grows the widget by the margin. Each cut works on the room left by the one
    // before, so the order of the rects can matter.
    for (const Rect& r : keepClear) room = CutAway(room, Inset(r, -margin), extent);
    const float zoom = FitScale(room, extent);
    if (zoom <= 0) return {};  // no room at all: the authored framing
    return {zoom, {room.x + room.w / 2, room.y + room.h / 2}};
}

void KeepClearOfBoard::MarksChanged() {
    for (BoardFraming* framing : Object::FindObjectsOfType<BoardFraming>()) framing->ForgetMarks();
}

void BoardFraming::Update() { Reframe(); }

bool BoardFraming::Reframe() {
    auto* camera = GetComponent<Camera>();
    ItemManager* board = ItemManager::Instance();
    if (!camera || !board) return false;
    const Vector2 units = board->Extent();
    if (units.x <= 0 || units.y <= 0) return false;
    // Taken once, before the first change to the camera; later readings would compound the zoom.
    if (authoredSize_ <= 0) {
        authoredSize_ = camera->orthographicSize;
        authoredZ_ = gameObject().position().z;
    }
    const Inputs now{Screen::SafeCanvasRect(), Screen::CanvasReference(), units,
                     camera->orthographicSize,
                     gameObject().position()};
    // The camera's size and position are among the inputs, so a change made to them elsewhere also
    // restarts the count.
    if (!marks_ || now != inputs_) sameFrames_ = 0;
    if (sameFrames_ >= kSettledFrames) return true;
    if (!marks_) marks_ = Object::FindObjectsOfType<KeepClearOfBoard>();
    // Canvas units per world unit as the camera was authored: its height spans the reference's.
    const float perUnit = now.reference.y / (2 * authoredSize_);
    std::vector<Rect> clear;
    for (KeepClearOfBoard* mark : *marks_)
        if (auto* rt = mark->GetComponent<RectTransform>()) clear.push_back(rt->CanvasRect());
    const BoardView view = FitBoard(now.safe, clear, units * perUnit, margin);
    const float size = authoredSize_ / view.zoom;
    // The camera moves opposite to where the board should appear: with perUnit 96, zoom 2 and
    // centre.y 192, it goes to y = -1.
    const Vector3 at{-view.centre.x / (perUnit * view.zoom), -view.centre.y / (perUnit * view.zoom),
                     authoredZ_};
    if (camera->orthographicSize != size || gameObject().position() != at) {
        camera->orthographicSize = size;
        gameObject().SetPosition(at);
        RenderState::MarkDirty();
        sameFrames_ = 0;
    } else {
        ++sameFrames_;
    }
    // Stores the size and position just set, not those read above, so that this move is not taken
    // for an outside change next frame.
    inputs_ = {now.safe, now.reference, units, size, at};
    return true;
}
