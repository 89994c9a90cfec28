#include "autoplay/AutoplaySession.h"

#include <cstdio>

#include "autoplay/AutoPlayerPanels.h"
#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "data/SceneIds.h"
#include "engine/Engine.h"
#include "engine/Time.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "screens/UIManager.h"

std::string FormatResult(const LevelResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "level=%d mode=%d result=%s used=%.1f stars=%d", r.level,
                  r.mode, r.won ? "won" : "lost", double(r.used), r.stars);
    return line;
}

namespace {
// The level manager's object of the running scene: a new one means a new run of the level.
uint64_t SceneMarker() {
    GameManager* g = Object::FindObjectOfType<GameManager>();
    return g ? g->gameObject().id() : 0;
}
constexpr float lookAtPanelSeconds = 0.6f;  // a moment to see the end before going on
constexpr float stuckSeconds = 20;
}  // namespace

AutoplaySession::AutoplaySession(Engine& engine, int from, int to, uint64_t seed, AutoPlayPace pace)
    : engine_(engine), player_(seed, pace), level_(from), to_(to), expected_(from) {
    StartLevel(from);
}

// The first level, and the one after a level given up, start without a panel.
void AutoplaySession::StartLevel(int level) {
    expected_ = level;
    losses_ = 0;
    LevelManager::SetcurrentLevel(level);
    oldScene_ = SceneMarker();
    phase_ = Phase::loading;
    direct_ = true;
    loadFrame_ = Time::frameCount();
    waited_ = 0;
    engine_.LoadScene(scenes::levelScene);
}

// The scene swaps at the end of the frame that asked for it, so one frame later the level scene
// runs with its tables loaded, or there is nothing to play and waiting would never end.
std::string AutoplaySession::CheckLoaded() const {
    if (engine_.activeSceneIndex() != scenes::levelScene)
        return "there is no level scene to play (the game's scenes are not loaded)";
    // The level manager is what loads the tables: without it the scene file itself failed.
    if (!engine_.world().FindObjectOfType<GameManager>())
        return "the level scene has no GameManager (its scene file could not be read: see the "
               "error above)";
    if (LevelManager::levelDic.empty())
        return "the level tables could not be loaded (see the error above)";
    const int last = LevelManager::maxLevel;
    if (level_ > last || to_ > last)
        return "level " + std::to_string(level_ > last ? level_ : to_) +
               " is not in the level table (levels 1-" + std::to_string(last) + ")";
    if (!LevelManager::CurrentRecord() || LevelManager::currentLevel() != level_)
        return "level " + std::to_string(level_) + " did not start";
    return {};
}

void AutoplaySession::Finish(bool won) {
    LevelResult r;
    r.level = level_;
    if (const LevelAttribute* rec = LevelManager::levelDic.find(level_)) {
        r.mode = rec->playMode;
        r.time = rec->time;
        r.minTime = rec->minTime;
        r.maxTime = rec->maxTime;
    }
    r.won = won;
    r.used = GameTimeManager::useTime;
    r.clock = GameTimeManager::levelTime;
    r.stars =
        won ? GameDataSaveManager::GetIntData(
                  GameDataSaveManager::LevelKey(level_, GameDataSaveManager::currentStarSuffix), 0)
            : 0;
    results_.push_back(r);
    if (onResult) onResult(r);
    won_ = won;
    losses_ = won ? 0 : losses_ + 1;
    phase_ = Phase::ended;
    wait_ = lookAtPanelSeconds;
    waited_ = 0;
}

bool AutoplaySession::Fail(std::string why) {
    failure_ = "level " + std::to_string(level_) + ": " + std::move(why);
    return false;
}

bool AutoplaySession::Press(const Button* button, const char* what) {
    if (!autoplay::PressButton(engine_, button))
        return Fail(std::string("cannot tap the ") + what + " button");
    wait_ = 1;  // the press and the scene load take a few frames
    return true;
}

// Waits for the next run of the level scene, answering the theme-unlock panel on the way.
bool AutoplaySession::Load() {
    waited_ += Time::unscaledDeltaTime();
    if (waited_ > stuckSeconds) return Fail("the next level did not start");
    // A press that missed (the window changed shape between aiming and the frame that took it)
    // leaves the result panel up with nothing loading: aim again, as a player taps again.
    if (!direct_ && waited_ > 1 && !engine_.HasInjectedInput() && ResultPanelShown()) {
        phase_ = Phase::ended;
        return true;
    }
    if (goingHome_) {
        if (engine_.activeSceneIndex() == scenes::levelScene) return true;
        goingHome_ = false;
        if (level_ >= to_) return Done();
        StartLevel(level_ + 1);
        return true;
    }
    if (direct_) {
        if (Time::frameCount() == loadFrame_) return true;  // no frame has run the load yet
        level_ = expected_;
        failure_ = CheckLoaded();
        if (failed()) return false;
    } else {
        uint64_t marker = SceneMarker();
        if (engine_.activeSceneIndex() != scenes::levelScene || marker == 0 || marker == oldScene_)
            return AnswerUnlockPanel();
        if (LevelManager::currentLevel() != expected_)
            return Fail("the panel started level " + std::to_string(LevelManager::currentLevel()) +
                        " instead of " + std::to_string(expected_));
        level_ = expected_;
    }
    player_.NewLevel();
    phase_ = Phase::playing;
    return true;
}

// A theme unlocked on the way to the next level is taken at once.
bool AutoplaySession::AnswerUnlockPanel() {
    UIManager* ui = autoplay::LevelScreen();
    wait_ -= Time::unscaledDeltaTime();
    if (!ui || !ui->unlockThemePanel || !ui->unlockThemePanel->activeSelf() || wait_ > 0 ||
        engine_.HasInjectedInput())
        return true;
    return Press(ui->useUnlockThemeBtn, "use-the-new-theme");
}

bool AutoplaySession::ResultPanelShown() const {
    const World& world = engine_.world();
    auto* ui = world.FindObjectOfType<UIManager>();
    auto* level = world.FindObjectOfType<GameManager>();
    return ui && ui->settIementPanel && ui->settIementPanel->activeSelf() && level &&
           level->gameObject().id() == oldScene_;
}

// On the result panel: next after a win, again after a loss, home after too many losses.
bool AutoplaySession::LeaveResult() {
    wait_ -= Time::unscaledDeltaTime();
    waited_ += Time::unscaledDeltaTime();
    UIManager* ui = autoplay::LevelScreen();
    bool shown = ui && ui->settIementPanel && ui->settIementPanel->activeSelf();
    if (!shown) return waited_ > stuckSeconds ? Fail("no result panel") : true;
    if (wait_ > 0 || engine_.HasInjectedInput()) return true;
    if (won_ && level_ >= to_) return Done();
    oldScene_ = SceneMarker();
    phase_ = Phase::loading;
    direct_ = false;
    waited_ = 0;
    if (won_) {
        expected_ = level_ + 1;
        return Press(ui->nextBtn, "next");
    }
    if (losses_ >= lossesBeforeGivingUp) {
        goingHome_ = true;
        return Press(ui->homeBtn, "home");
    }
    expected_ = level_;
    return Press(ui->againBtn, "again");
}

bool AutoplaySession::Done() {
    finished_ = true;
    return false;
}

bool AutoplaySession::AfterFrame() {
    if (failed()) return false;
    switch (phase_) {
        case Phase::loading:
            return Load();
        case Phase::ended:
            return LeaveResult();
        case Phase::playing:
            break;
    }
    switch (player_.AfterFrame(engine_)) {
        case AutoPlayer::Status::playing:
            return true;
        case AutoPlayer::Status::won:
            Finish(true);
            return true;
        case AutoPlayer::Status::lost:
            Finish(false);
            return true;
        case AutoPlayer::Status::failed:
            return Fail(player_.failure());
    }
    return true;
}
