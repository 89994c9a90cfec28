#include "platform/sdl/SdlEvents.h"

namespace sdl {
namespace {

void Down(InputState& in, Vector2 at) {
    in.pressedThisFrame = true;
    in.pressPosition = in.pointerPosition = at;
}

void Up(InputState& in, Vector2 at) {
    in.releasedThisFrame = true;
    in.pointerPosition = at;
}

// A press that the window stops seeing (its focus went elsewhere, the app to the background) may
// never get its release: let it go here, where no widget lies, so it clicks nothing and a dragged
// list is let go.
void LetGo(PointerTracker& p, InputState& in) {
    if (!p.held()) return;
    p.mouseDown = p.fingerDown = false;
    Up(in, {-1e6f, -1e6f});
}

// X ends a press's pointer grab when the window is unmapped or another client grabs the pointer;
// the release then never comes, and SDL, still counting the button down, drops the next press as
// no change. Found when the window is back: the next release stands for a whole tap.
void CheckLostRelease(PointerTracker& p, InputState& in) {
    if (p.fingerDown) return;
    auto [sdlDown, deviceDown] = p.readButton();
    if (!sdlDown || deviceDown) return;
    LetGo(p, in);
    p.staleButton = true;
}

bool WindowBack(Uint8 event) {
    return event == SDL_WINDOWEVENT_FOCUS_GAINED || event == SDL_WINDOWEVENT_ENTER ||
           event == SDL_WINDOWEVENT_SHOWN || event == SDL_WINDOWEVENT_EXPOSED ||
           event == SDL_WINDOWEVENT_RESTORED;
}

void OnWindow(const SDL_WindowEvent& w, BackendEvents& events) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            --events.focusChanges;
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            ++events.focusChanges;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED:
            events.resized = true;
            break;
        default:
            break;
    }
}

void Mouse(const SDL_Event& e, PointerTracker& p, InputState& in) {
    if (!p.fingerDown) in.mouseOver = true;
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || p.fingerDown) return;
            p.staleButton = false;
            p.mouseDown = true;
            Down(in, p.FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT) return;
            if (!p.mouseDown) {
                if (!p.staleButton || p.fingerDown) return;
                p.staleButton = false;
                Down(in, p.FromWindow(e.button.x, e.button.y));
            }
            p.mouseDown = false;
            Up(in, p.FromWindow(e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (!p.fingerDown) in.pointerPosition = p.FromWindow(e.motion.x, e.motion.y);
            break;
        default:
            break;
    }
}

// Precise amounts: a touchpad turns the wheel by fractions of a notch.
void Wheel(const SDL_MouseWheelEvent& w, const PointerTracker& p, InputState& in) {
    const float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
    in.wheel = in.wheel + Vector2{w.preciseX * flip, w.preciseY * flip};
    if (!p.fingerDown) in.mouseOver = true;
}

void Finger(const SDL_TouchFingerEvent& f, Uint32 type, PointerTracker& p, InputState& in) {
    Vector2 at = p.FromTouch(f.x, f.y);
    in.mouseOver = false;  // the pointer is a finger now, which hovers over nothing
    if (type == SDL_FINGERDOWN) {
        if (p.fingerDown || p.mouseDown) return;  // a second finger is not a second press
        p.fingerDown = true;
        p.finger = f.fingerId;
        Down(in, at);
        return;
    }
    if (!p.fingerDown || f.fingerId != p.finger) return;
    if (type == SDL_FINGERUP) {
        p.fingerDown = false;
        Up(in, at);
    } else {
        in.pointerPosition = at;
    }
}

bool FromTouch(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEMOTION:
            return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL:
            return e.wheel.which == SDL_TOUCH_MOUSEID;
        default:
            return false;
    }
}

}  // namespace

void Translate(const SDL_Event& e, PointerTracker& pointer, InputState& input,
               BackendEvents& events) {
    // Touches arrive twice, as finger events and as made-up mouse events; only the first count.
    if (FromTouch(e)) return;
    switch (e.type) {
        case SDL_QUIT:
            events.quit = true;
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE ||
                                  e.key.keysym.scancode == SDL_SCANCODE_AC_BACK))
                input.backThisFrame = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
            Mouse(e, pointer, input);
            break;
        case SDL_MOUSEWHEEL:
            Wheel(e.wheel, pointer, input);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
            Finger(e.tfinger, e.type, pointer, input);
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) LetGo(pointer, input);
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) input.mouseOver = false;
            if (WindowBack(e.window.event)) CheckLostRelease(pointer, input);
            OnWindow(e.window, events);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            LetGo(pointer, input);
            --events.focusChanges;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            ++events.focusChanges;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            events.resized = true;
            break;
        default:
            break;
    }
}

}  // namespace sdl
