/*
 * Plays a range of levels by loading the level scene for each and letting an AutoPlayer act after
 * every frame. AfterFrame moves through three phases: waiting for the load, playing, and a short
 * pause after a result before the next level starts. StartLevel and Finish switch between them,
 * and a failure text ends the session for good. Results come from shared game state that the next
 * scene load resets, so Finish reads them at once.
 */
#include "play/AutoplaySession.h"

#include <cstdio>

#include "data/GameDataSaveManager.h"
#include "data/LevelManager.h"
#include "platform/Engine.h"
#include "platform/Time.h"
#include "play/GameManager.h"
#include "play/GameTimeManager.h"
#include "scenes/Scenes.h"

std::string FormatResult(const LevelResult& r) {
    char line[160];
    std::snprintf(line, sizeof line, "level=%d mode=%d result=%s used=%.1f stars=%d", r.level,
                  r.mode, r.won ? "won" : "lost", double(r.used), r.stars);
    return line;
}

AutoplaySession::AutoplaySession(Engine& engine, int from, int to, uint64_t seed, AutoPlayPace pace)
    : engine_(engine), player_(seed, pace), level_(from), to_(to) {
    StartLevel(from);
}

void AutoplaySession::StartLevel(int level) {
    level_ = level;
    // Set before the load because the new scene works on the current level; CheckLoaded later
    // confirms that it is still this one.
    LevelManager::SetcurrentLevel(level);
    player_.NewLevel();
    loading_ = true;
    loadFrame_ = Time::frameCount();
    engine_.LoadScene(scenes::levelScene);
}

void AutoplaySession::Finish(bool won) {
    LevelResult r;
    r.level = level_;
    // Without a record the mode and the times keep their zero defaults.
    if (const LevelAttribute* rec = LevelManager::levelDic.find(level_)) {
        r.mode = rec->playMode;
        r.time = rec->time;
        r.minTime = rec->minTime;
        r.maxTime = rec->maxTime;
    }
    r.won = won;
    r.used = GameTimeManager::useTime;
    r.clock = GameTimeManager::levelTime;
    // Stars are read from the save only after a win; a loss reports 0 even if an earlier win left
    // stars there.
    r.stars =
        won ? GameDataSaveManager::GetIntData(
                  GameDataSaveManager::LevelKey(level_, GameDataSaveManager::currentStarSuffix), 0)
            : 0;
    results_.push_back(r);
    if (onResult) onResult(r);
    pauseAfter_ = 0.6f;  // a moment to see the end before the next level
}

// The scene swaps at the end of the frame that asked for it, so one frame later the level scene
// runs with its tables loaded, or there is nothing to play and waiting would never end.
std::string AutoplaySession::CheckLoaded() const {
    if (engine_.activeSceneIndex() != scenes::levelScene)
        return "there is no level scene to play (the game's scenes are not loaded)";
    if (LevelManager::levelDic.empty())
        return "the level tables could not be loaded (see the error above)";
    const int last = LevelManager::maxLevel;
    // The end of the range is checked on the first load too, so a range of 48 to 60 in a table of
    // 50 fails before level 48 is played, and the message names 60.
    if (level_ > last || to_ > last)
        return "level " + std::to_string(level_ > last ? level_ : to_) +
               " is not in the level table (levels 1-" + std::to_string(last) + ")";
    if (!LevelManager::CurrentRecord() || LevelManager::currentLevel() != level_)
        return "level " + std::to_string(level_) + " did not start";
    return {};
}

bool AutoplaySession::AfterFrame() {
    if (failed()) return false;
    if (loading_) {
        if (Time::frameCount() == loadFrame_) return true;  // no frame has run the load yet
        loading_ = false;
        failure_ = CheckLoaded();
        return !failed();
    }
    if (pauseAfter_ > 0) {
        // The end of a level sets the time scale to 0, so only unscaled time can run this pause
        // down.
        pauseAfter_ -= Time::unscaledDeltaTime();
        if (pauseAfter_ > 0) return true;
        // The last level gets its pause too. A start above the end, such as 5 to 3, still plays
        // level 5 and then stops here.
        if (level_ >= to_) return false;
        StartLevel(level_ + 1);
        return true;
    }
    switch (player_.AfterFrame(engine_)) {
        case AutoPlayer::Status::playing:
            return true;
        case AutoPlayer::Status::won:
            // Finish sets the pause, so the next call does not ask the player about a level that
            // has ended.
            Finish(true);
            return true;
        case AutoPlayer::Status::lost:
            Finish(false);
            return true;
        case AutoPlayer::Status::failed:
            failure_ = "level " + std::to_string(level_) + ": " + player_.failure();
            return false;
    }
    return true;
}
