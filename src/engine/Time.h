#pragma once
// Frame time pushed in by the engine; nothing reads the wall clock.
#include <cstdint>

class Time {
  public:
    static float deltaTime();          // scaled seconds of this frame
    static float unscaledDeltaTime();  // real seconds of this frame
    static float timeScale();
    static void SetTimeScale(float scale);
    static float time();                   // scaled seconds since start
    static double realtimeSinceStartup();  // real seconds since start
    static uint64_t frameCount();

    // The engine's side.
    static void BeginFrame(float unscaledDelta);
    static void Reset();
};
