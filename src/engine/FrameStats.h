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
    // Where the times come from (the steady clock unless a test scripts them).
    void SetClock(Clock::time_point (*now)()) { now_ = now; }

    void BeginTurn();
    void EndDrawnTurn();
    // A turn that drew nothing: it counts only while a scene change is under way, when the old
    // scene's last picture stays on screen for as long as it takes.
    void EndUndrawnTurn();
    // The next scene starts loading (`from` is empty for the first one). The change lasts until
    // the first sceneStartFrames frames of `to` are drawn; its longest turn is reported.
    void SceneChangeStarts(const std::string& from, const std::string& to);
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
    // the worst of the first frames of every scene shown, and the longest turn of every scene
    // change ("Start>Level:12.50"; the first one is ">Loading").
    std::string Report() const;

    struct SceneChange {
        std::string from, to;
        float longestMs = 0;
    };
    const std::vector<SceneChange>& sceneChanges() const { return changes_; }

  private:
    void EndTurn(bool drawn);
    bool enabled_ = false;
    Clock::time_point (*now_)() = &Clock::now;
    bool inTurn_ = false;
    bool loadedOutsideTurn_ = false;
    Clock::time_point outsideLoadStart_{};
    Clock::time_point turnStart_{};
    Clock::time_point created_ = Clock::now();
    std::vector<float> frameMs_;
    std::map<int, double> shownAtMs_;
    std::vector<float> sceneStartWorstMs_;  // one per scene shown, in order
    int sceneStartLeft_ = 0;
    std::vector<SceneChange> changes_;
    bool changing_ = false;   // the last of changes_ is still under way
    int changeFramesLeft_ = 0;  // drawn frames of its new scene still to count, once shown
};
