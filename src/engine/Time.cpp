/*
 * Holds one shared set of frame clocks, which BeginFrame advances by the real seconds it is given;
 * scaled time is that step times the time scale.
 */
#include "engine/Time.h"

namespace {
struct State {
    float delta = 0, unscaled = 0, scale = 1, elapsed = 0;
    double realElapsed = 0;
    uint64_t frames = 0;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

float Time::deltaTime() { return S().delta; }
float Time::unscaledDeltaTime() { return S().unscaled; }
float Time::timeScale() { return S().scale; }
// Negative scales become 0; deltaTime keeps its value until the next BeginFrame.
void Time::SetTimeScale(float scale) { S().scale = scale < 0 ? 0 : scale; }
float Time::time() { return S().elapsed; }
double Time::realtimeSinceStartup() { return S().realElapsed; }
uint64_t Time::frameCount() { return S().frames; }

void Time::BeginFrame(float unscaledDelta) {
    State& s = S();
    s.unscaled = unscaledDelta;
    s.delta = unscaledDelta * s.scale;
    s.elapsed += s.delta;
    s.realElapsed += unscaledDelta;
    ++s.frames;
}

void Time::Reset() { S() = State{}; }
