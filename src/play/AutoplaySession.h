#pragma once
// Plays a range of levels of the level table back to back through the real level scene.
#include <functional>
#include <string>
#include <vector>

#include "play/AutoPlayer.h"

struct LevelResult {
    int level = 0;
    int mode = 0;
    bool won = false;
    float used = 0;   // seconds played
    float clock = 0;  // the level clock at the end (lower than used where time was given back)
    int stars = 0;
    int time = 0;  // the level's limit
    double minTime = 0, maxTime = 0;
};

std::string FormatResult(const LevelResult& r);

class AutoplaySession {
  public:
    AutoplaySession(Engine& engine, int from, int to, uint64_t seed, AutoPlayPace pace = {});
    // Call after every frame. False once every level is played, or a level failed or could not
    // be played at all (no level scene, unusable tables, a level beyond the table).
    bool AfterFrame();
    const std::vector<LevelResult>& results() const { return results_; }
    const std::string& failure() const { return failure_; }
    bool failed() const { return !failure_.empty(); }
    std::function<void(const LevelResult&)> onResult;

  private:
    void StartLevel(int level);
    void Finish(bool won);
    std::string CheckLoaded() const;  // "" when the level to play is running

    Engine& engine_;
    AutoPlayer player_;
    int level_;
    int to_;
    bool loading_ = true;
    uint64_t loadFrame_ = 0;
    float pauseAfter_ = 0;
    std::vector<LevelResult> results_;
    std::string failure_;
};
