#include "screens/LeavingTap.h"

#include <cmath>

#include "platform/Input.h"
#include "platform/Render.h"
#include "platform/Time.h"

namespace screens {
namespace {
// A double tap's second press follows within a few tenths of a second; a player who looks at the
// new screen and then taps takes longer.
constexpr double echoSeconds = 0.4;
constexpr float echoReach = 150;  // reference pixels: a tile

struct Tap {
    double at = -1;
    Vector2 where;
};
Tap& Last() {
    static Tap tap;
    return tap;
}
}  // namespace

void NoteLeavingTap() {
    Last() = {Time::realtimeSinceStartup(), Screen::ScreenToCanvas(Input::pointerPosition())};
}

bool IsEchoOfLeavingTap() {
    const Tap& last = Last();
    if (last.at < 0 || !Input::GetPrimaryPressDown()) return false;
    double since = Time::realtimeSinceStartup() - last.at;
    Vector2 d = Screen::ScreenToCanvas(Input::pressPosition()) - last.where;
    return since >= 0 && since <= echoSeconds && std::hypot(d.x, d.y) <= echoReach;
}

}  // namespace screens
