#pragma once
// Routes the primary press to the widget shown on top: buttons click on release over themselves,
// sliders and scroll views follow drags. A press that lands on any widget is marked as taken, so
// the board underneath does not see it.
#include <cstdint>
#include <vector>

#include "platform/Input.h"
#include "platform/Math.h"

class World;
class GameObject;

class UiEvents {
  public:
    void Process(World& world, InputState& input);
    // The topmost widget that takes presses at a canvas point, or none.
    static GameObject* HitTest(const World& world, Vector2 canvasPoint);
    // Canvases in the order they are drawn, each with its widgets in drawing order.
    static std::vector<GameObject*> DrawOrder(const World& world);
    static bool AnimationsRunning(const World& world);

  private:
    void Press(World& world, Vector2 canvas);
    void Drag(World& world, Vector2 canvas);
    void Release(World& world, Vector2 canvas);
    uint64_t pressed_ = 0;  // object that took the press
    Vector2 last_{};
};
