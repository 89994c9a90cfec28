#pragma once
// Frame times of a windowed run, for measuring the game in a real window without tools: how long
// each drawn turn of the loop took, from waking up to the end of its present.
#include <chrono>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

class FrameStats {
  public:
    using Clock = std::chrono::steady_clock;

    void Enable() { enabled_ = true; }
    bool enabled() const { return enabled_; }

    void BeginTurn();
    void EndDrawnTurn();
    // The first drawn frame of a scene once its first-frame step has run.
    void SceneShown(int buildIndex);
    // Frames drawn after each SceneShown whose worst time is reported: a scene's first frames
    // are where picture loading makes a start hitch.
    static constexpr int sceneStartFrames = 5;

    struct Summary {
        size_t frames = 0;
        double medianMs = 0, p99Ms = 0, worstMs = 0;
    };
    Summary Summarize() const;
    // One line: frames, median, p99 and worst frame time, process CPU seconds, peak memory, and
    // the monotonic clock's time at which each scene first showed (comparable with a launcher's),
    // and the worst of the first frames of every scene shown.
    std::string Report() const;

  private:
    bool enabled_ = false;
    Clock::time_point turnStart_{};
    Clock::time_point created_ = Clock::now();
    std::vector<float> frameMs_;
    std::map<int, double> shownAtMs_;
    std::vector<float> sceneStartWorstMs_;  // one per scene shown, in order
    int sceneStartLeft_ = 0;
};
