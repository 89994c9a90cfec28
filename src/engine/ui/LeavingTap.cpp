#include "engine/ui/LeavingTap.h"

#include <cmath>

#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Time.h"

namespace ui {
namespace {
// A double tap's second press follows within a few tenths of a second; a player who looks at the
// new screen and then taps takes longer.
constexpr double echoSeconds = 0.4;
constexpr float echoReach = 150;     // reference pixels: about a finger
constexpr double holdSeconds = 0.3;  // a tap's press lasts up to this before its click

struct Tap {
    double at = -1;
    Vector2 where;
};
Tap& Last() {
    static Tap tap;
    return tap;
}

bool Echoes(double within) {
    const Tap& last = Last();
    if (last.at < 0) return false;
    double since = Time::realtimeSinceStartup() - last.at;
    Vector2 d = Screen::ScreenToCanvas(Input::pressPosition()) - last.where;
    return since >= 0 && since <= within && std::hypot(d.x, d.y) <= echoReach;
}
}  // namespace

void NoteLeavingTap() {
    Last() = {Time::realtimeSinceStartup(), Screen::ScreenToCanvas(Input::pointerPosition())};
}

bool IsEchoOfLeavingTap() { return Input::GetPrimaryPressDown() && Echoes(echoSeconds); }

bool ClickIsEchoOfLeavingTap() { return Echoes(echoSeconds + holdSeconds); }

}  // namespace ui
