#pragma once
// The primary press (mouse button or touch), the mouse wheel and pointer, and the back key, as seen
// in the current frame.
// Screen positions are window pixels, origin at the top left.
#include "engine/Math.h"

struct InputState {
    bool pressedThisFrame = false;   // the primary press went down in this frame
    bool releasedThisFrame = false;  // and/or came up
    bool held = false;
    Vector2 pressPosition{};    // where it went down
    Vector2 pointerPosition{};  // where it is now
    bool backThisFrame = false;
    bool pressTakenByUi = false;  // a widget shown above the board took this press
    // Mouse wheel turns this frame, in notches: x to the right, y away from the player.
    Vector2 wheel{};
    // A mouse pointer (not a finger) is over the window at pointerPosition: widgets may answer
    // its hovering.
    bool mouseOver = false;
};

class Input {
  public:
    static bool GetPrimaryPressDown() { return State().pressedThisFrame; }
    static bool GetPrimaryPressUp() { return State().releasedThisFrame; }
    static bool GetPrimaryHeld() { return State().held; }
    static Vector2 pressPosition() { return State().pressPosition; }
    static Vector2 pointerPosition() { return State().pointerPosition; }
    static bool GetBackKeyDown() { return State().backThisFrame; }
    static bool PressTakenByUi() { return State().pressTakenByUi; }

    static InputState& State();
};
