#pragma once
// Routes the primary press to the widget shown on top: buttons click on release over themselves,
// sliders follow drags, scroll views scroll once a drag has gone past a small threshold (which
// cancels the press of a button inside them). A press that lands on any widget is marked as taken,
// so the board underneath does not see it. The mouse wheel scrolls the scroll view under the
// pointer, and the button under a mouse pointer is marked as hovered.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/Input.h"
#include "engine/Math.h"
#include "engine/ui/UiTree.h"

class World;
class GameObject;

class UiEvents {
  public:
    static constexpr float dragThreshold = 16;  // reference pixels

    void Process(World& world, InputState& input);
    // The topmost widget that takes presses at a canvas point, or none.
    static GameObject* HitTest(const World& world, Vector2 canvasPoint);
    static std::optional<UiNode> HitNode(const World& world, Vector2 canvasPoint);
    // Canvases above the world in the order they are drawn, each with its widgets in order.
    static std::vector<GameObject*> DrawOrder(const World& world);
    // Something on a canvas is moving: particles, a button easing, a glide, a panel opening.
    static bool AnimationsRunning(const World& world);

  private:
    void Press(World& world, Vector2 canvas);
    void Drag(World& world, Vector2 canvas);
    void Release(World& world, Vector2 canvas);
    void Wheel(World& world, const InputState& input);
    void Hover(World& world, const InputState& input);
    uint64_t pressed_ = 0;  // object that took the press
    uint64_t hovered_ = 0;  // object of the hovered button
    // What the hovered button was found from: it is looked for again only when one changes.
    Vector2 hoverPointer_{};
    uint64_t hoverDrawn_ = 0;
    bool pressInteractable_ = true;
    bool scrolling_ = false;
    Vector2 start_{}, last_{};
};
