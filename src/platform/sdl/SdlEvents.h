#pragma once
// SDL events to the engine's input state and window events.
#include <functional>

#include "engine/Input.h"
#include "engine/Window.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

// One primary press at a time, from the left mouse button or the first finger down.
class PointerTracker {
  public:
    // Window points to drawable pixels (they differ on high-DPI displays).
    void SetScale(float sx, float sy, Vector2 drawable) {
        sx_ = sx;
        sy_ = sy;
        drawable_ = drawable;
    }
    Vector2 FromWindow(int x, int y) const { return {float(x) * sx_, float(y) * sy_}; }
    Vector2 FromTouch(float nx, float ny) const { return {nx * drawable_.x, ny * drawable_.y}; }
    bool held() const { return mouseDown || fingerDown; }

    // The left button as SDL counts it and as the device has it now (tests replace this).
    struct ButtonReading {
        bool sdl = false;
        bool device = false;
    };
    std::function<ButtonReading()> readButton = [] {
        return ButtonReading{(SDL_GetMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0,
                             (SDL_GetGlobalMouseState(nullptr, nullptr) & SDL_BUTTON_LMASK) != 0};
    };

    bool mouseDown = false;
    bool fingerDown = false;
    // SDL missed a release and still counts the button down, so it will drop the next press.
    bool staleButton = false;
    SDL_FingerID finger = 0;

  private:
    float sx_ = 1, sy_ = 1;
    Vector2 drawable_{};
};

void Translate(const SDL_Event& e, PointerTracker& pointer, InputState& input,
               BackendEvents& events);

}  // namespace sdl
