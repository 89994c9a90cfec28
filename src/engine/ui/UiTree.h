#pragma once
// Where widgets are: the geometry of anchors, pivots and scales, shared by drawing, press routing
// and layout so that what is seen is what is pressed.
#include <vector>

#include "engine/Math.h"

class GameObject;
class World;
class RectTransform;

// A widget's pivot on the canvas, the scale down to it, and its own rect around the pivot in its
// local (unscaled reference) units.
struct UiFrame {
    Vector2 origin;
    Vector2 scale{1, 1};
    Rect local;        // x, y: the lower-left corner relative to the pivot
    float motion = 1;  // the part of `scale` that a press or an opening panel adds for a moment
    Rect CanvasRect() const;
    Vector2 ToCanvas(Vector2 localPoint) const;
};

// A rect transform placed in a parent's local rect: the anchor reference point its position is
// measured from, and its size.
struct Placement {
    Vector2 anchorRef;
    Vector2 size;
};
Placement Place(const RectTransform& rt, const Rect& parentLocal);

// The frame of any object: under its nearest canvas, or on the window if it has none.
UiFrame FrameOf(const GameObject& o);

// One widget in drawing order, with what its ancestors impose on it.
struct UiNode {
    GameObject* object;
    UiFrame frame;
    float alpha;        // canvas groups and panel fades above it, multiplied
    bool interactable;  // no canvas group above forbids interaction
    bool raycasts;      // no canvas group above lets presses through
    bool clipped;       // inside a scroll view
    Rect clip;          // canvas coordinates, when clipped
};

enum class UiCanvases { behindWorld, aboveWorld, all };

// Canvases in drawing order (by sorting order; negative ones are backdrops behind the world), each
// with its active widgets in drawing order.
std::vector<UiNode> CollectUi(const World& world, UiCanvases which);
