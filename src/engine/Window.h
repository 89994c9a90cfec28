#pragma once
// The device's window and input as the frame loop sees them: events, waiting, size and a clock.
#include <cstdint>

#include "engine/Input.h"
#include "engine/Math.h"

struct BackendEvents {
    bool quit = false;
    int focusChanges = 0;  // >0: regained; <0: lost or sent to the background
    bool resized = false;
};

class Window {
  public:
    virtual ~Window() = default;
    // Fills this frame's input and reports window events.
    virtual void PollEvents(InputState& input, BackendEvents& events) = 0;
    // Waits for an event or the timeout, for idle frames that need no drawing.
    virtual void WaitEvent(int timeoutMs) = 0;
    // Sleeps for the time whatever happens meanwhile.
    virtual void Sleep(int ms) { WaitEvent(ms); }
    virtual Vector2 WindowSize() const = 0;  // drawable pixels
    // No display to keep pace with: the loop steps frames as fast as they compute.
    virtual bool IsHeadless() const = 0;
    // Milliseconds from a monotonic clock, for pacing only.
    virtual uint64_t Ticks() const = 0;
    // A short vibration of the device, where it has one; most windows have nothing to shake.
    virtual void Pulse(int ms) { (void)ms; }
};
