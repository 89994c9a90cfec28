// SDL events into the engine's input: a press whose release the window will not see (the focus
// went to another window, the app to the background) is let go where no widget lies; the wheel
// and a mouse pointer over the window are passed on, and touches never hover.
#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlEvents.h"

namespace {

SDL_Event MouseButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Finger(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

SDL_Event App(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

struct Case {
    const char* name;
    SDL_Event down;
    SDL_Event away;
    bool letGo;
};

class HeldPress : public ::testing::TestWithParam<Case> {};

TEST_P(HeldPress, IsLetGoWhenTheWindowStopsSeeingIt) {
    const Case& c = GetParam();
    sdl::PointerTracker pointer;
    pointer.SetScale(1, 1, {540, 960});
    BackendEvents events;
    InputState frame;
    sdl::Translate(c.down, pointer, frame, events);
    ASSERT_TRUE(pointer.held());

    InputState next;
    sdl::Translate(c.away, pointer, next, events);
    EXPECT_EQ(pointer.held(), !c.letGo) << c.name;
    EXPECT_EQ(next.releasedThisFrame, c.letGo) << c.name;
    if (c.letGo) {
        EXPECT_LT(next.pointerPosition.x, 0) << "let go off the window, where nothing clicks";
        InputState late;  // a release that comes after all is not a second one
        sdl::Translate(MouseButton(SDL_MOUSEBUTTONUP, 100, 100), pointer, late, events);
        sdl::Translate(Finger(SDL_FINGERUP), pointer, late, events);
        EXPECT_FALSE(late.releasedThisFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    SdlEvents, HeldPress,
    ::testing::Values(Case{"MouseFocusLost", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
                           Window(SDL_WINDOWEVENT_FOCUS_LOST), true},
                      Case{"FingerToBackground", Finger(SDL_FINGERDOWN),
                           App(SDL_APP_WILLENTERBACKGROUND), true},
                      Case{"MouseFocusGained", MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200),
                           Window(SDL_WINDOWEVENT_FOCUS_GAINED), false}),
    [](const auto& p) { return std::string(p.param.name); });

// A release lost to a broken pointer grab (the window unmapped while pressed) leaves SDL counting
// the button down, so it drops the player's next press and passes on only its release: that
// release is the whole tap. A release that was merely late (the button still down on return)
// stays a let-go press that clicks nothing.
TEST(SdlEvents, ReleaseAfterALostOneIsAWholeTap) {
    struct Return {
        const char* name;
        sdl::PointerTracker::ButtonReading onReturn;
        bool tap;
    };
    for (const Return& r :
         {Return{"ReleaseLost", {true, false}, true}, Return{"StillHeld", {true, true}, false},
          Return{"SdlSawTheRelease", {false, false}, false}}) {
        for (Uint8 back : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_FOCUS_GAINED}) {
            sdl::PointerTracker pointer;
            pointer.SetScale(1, 1, {540, 960});
            pointer.readButton = [&] { return r.onReturn; };
            BackendEvents events;
            InputState frame;
            sdl::Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 200), pointer, frame, events);
            sdl::Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), pointer, frame, events);
            InputState back1;
            sdl::Translate(Window(back), pointer, back1, events);
            EXPECT_FALSE(pointer.held()) << r.name;

            InputState tap;
            sdl::Translate(MouseButton(SDL_MOUSEBUTTONUP, 300, 400), pointer, tap, events);
            EXPECT_EQ(tap.pressedThisFrame, r.tap) << r.name << " event " << int(back);
            EXPECT_EQ(tap.releasedThisFrame, r.tap) << r.name << " event " << int(back);
            if (r.tap) {
                EXPECT_EQ(tap.pressPosition.x, 300) << "pressed where the release came";
                EXPECT_EQ(tap.pressPosition.y, 400);
            }
            InputState again;  // one tap, not one for every later release
            sdl::Translate(MouseButton(SDL_MOUSEBUTTONUP, 300, 400), pointer, again, events);
            EXPECT_FALSE(again.pressedThisFrame || again.releasedThisFrame) << r.name;
        }
    }
}

SDL_Event WheelEvent(float x, float y, Uint32 direction = SDL_MOUSEWHEEL_NORMAL, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.which = which;
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.x = int(x);
    e.wheel.y = int(y);
    e.wheel.direction = direction;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

TEST(SdlEvents, WheelTurnsAddUpInNotchesTheWayThePlayerTurned) {
    sdl::PointerTracker pointer;
    BackendEvents events;
    InputState in;
    sdl::Translate(WheelEvent(0, -1), pointer, in, events);
    sdl::Translate(WheelEvent(0.5f, -0.25f), pointer, in, events);
    EXPECT_FLOAT_EQ(in.wheel.x, 0.5f);
    EXPECT_FLOAT_EQ(in.wheel.y, -1.25f);
    EXPECT_TRUE(in.mouseOver);

    InputState flipped;  // "natural" scrolling: SDL reports the turn reversed and says so
    sdl::Translate(WheelEvent(0, 2, SDL_MOUSEWHEEL_FLIPPED), pointer, flipped, events);
    EXPECT_FLOAT_EQ(flipped.wheel.y, -2);

    InputState touch;  // a wheel made up from a touch gesture is not the player's wheel
    sdl::Translate(WheelEvent(0, 1, SDL_MOUSEWHEEL_NORMAL, SDL_TOUCH_MOUSEID), pointer, touch,
                   events);
    EXPECT_EQ(touch.wheel, Vector2{});
}

TEST(SdlEvents, AMousePointerHoversUntilItLeavesOrAFingerTouches) {
    sdl::PointerTracker pointer;
    pointer.SetScale(2, 2, {1080, 1920});
    BackendEvents events;
    InputState in;
    sdl::Translate(Motion(10, 20, SDL_TOUCH_MOUSEID), pointer, in, events);
    EXPECT_FALSE(in.mouseOver) << "the mouse SDL makes up for a touch";
    sdl::Translate(Motion(10, 20), pointer, in, events);
    EXPECT_TRUE(in.mouseOver);
    EXPECT_EQ(in.pointerPosition, (Vector2{20, 40}));
    sdl::Translate(Window(SDL_WINDOWEVENT_LEAVE), pointer, in, events);
    EXPECT_FALSE(in.mouseOver) << "out of the window";
    sdl::Translate(Motion(10, 20), pointer, in, events);
    sdl::Translate(Finger(SDL_FINGERDOWN), pointer, in, events);
    EXPECT_FALSE(in.mouseOver) << "a finger hovers over nothing";
    sdl::Translate(Finger(SDL_FINGERUP), pointer, in, events);
    EXPECT_FALSE(in.mouseOver);
}

}  // namespace
