#pragma once
// Plays a range of levels of the level table back to back through the real level scene and its
// result panels: next after a win, again after a loss, the new theme when one is offered. A level
// lost three times in a row is left through the home button, and the next one is started.
#include <functional>
#include <string>
#include <vector>

#include "autoplay/AutoPlayer.h"

class Button;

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
    // Every level of the range played; false while playing and when the run ended early.
    bool finished() const { return finished_; }
    std::function<void(const LevelResult&)> onResult;

    static constexpr int lossesBeforeGivingUp = 3;

  private:
    enum class Phase { loading, playing, ended };
    void StartLevel(int level);
    void Finish(bool won);
    bool Done();
    bool Load();
    bool AnswerUnlockPanel();
    bool ResultPanelShown() const;
    std::string CheckLoaded() const;  // "" when the level to play is running
    bool LeaveResult();
    bool Press(const Button* button, const char* what);
    bool Fail(std::string why);

    Engine& engine_;
    AutoPlayer player_;
    int level_;
    int to_;
    int expected_;  // the level the next scene should start
    Phase phase_ = Phase::loading;
    uint64_t oldScene_ = 0;  // the level manager's object in the scene being left
    bool direct_ = true;     // loaded by the session itself, not through a panel
    uint64_t loadFrame_ = 0;
    bool goingHome_ = false;  // gave up a level: the home screen comes before the next level
    bool won_ = false;
    int losses_ = 0;    // losses in a row of this level
    float wait_ = 0;    // real seconds before the next tap on a panel
    float waited_ = 0;  // real seconds on a panel or a load, for a report of a stuck one
    std::vector<LevelResult> results_;
    bool finished_ = false;
    std::string failure_;
};
