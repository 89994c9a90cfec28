/*
 * Collects the times of the loop's turns and sums them up as one line of text. BeginTurn and one
 * of the two End calls bracket a turn, and the private EndTurn files its time under the frames,
 * the current scene's first frames and the scene change under way. SceneChangeStarts opens a
 * change, and SceneShown, called after the drawn turn has ended, starts the countdown that closes
 * it. Until Enable is called, the recording methods return at once.
 */
#include "engine/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/PlatformServices.h"

namespace {
double MonotonicMs(FrameStats::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(t.time_since_epoch()).count();
}
}  // namespace

void FrameStats::BeginTurn() {
    if (!enabled_) return;
    turnStart_ = now_();
    inTurn_ = true;
}

void FrameStats::EndDrawnTurn() { EndTurn(true); }

void FrameStats::EndUndrawnTurn() { EndTurn(false); }

void FrameStats::EndTurn(bool drawn) {
    if (!enabled_) return;
    Clock::time_point end = now_();
    float ms = std::chrono::duration<float, std::milli>(end - turnStart_).count();
    inTurn_ = false;
    if (changing_) {
        float changeMs = ms;
        // A load begun outside a turn is timed from its own start. If it starts at 100 ms and the
        // turn runs from 400 to 416, the change gets 316 ms while the frame still counts as 16.
        if (loadedOutsideTurn_) {
            changeMs = std::chrono::duration<float, std::milli>(end - outsideLoadStart_).count();
            loadedOutsideTurn_ = false;
        }
        changes_.back().longestMs = std::max(changes_.back().longestMs, changeMs);
        // Zero frames left means the new scene has not been shown yet, so the change stays open.
        // Undrawn turns can lengthen a change but do not count it down.
        if (drawn && changeFramesLeft_ > 0 && --changeFramesLeft_ == 0) changing_ = false;
    }
    if (!drawn) return;
    frameMs_.push_back(ms);
    if (sceneStartLeft_ > 0) {
        --sceneStartLeft_;
        sceneStartWorstMs_.back() = std::max(sceneStartWorstMs_.back(), frameMs_.back());
    }
}

void FrameStats::SceneChangeStarts(const std::string& from, const std::string& to) {
    if (!enabled_) return;
    // A load outside the loop's turns (the first scene) counts as part of the turn that follows.
    if (!inTurn_ && !loadedOutsideTurn_) {
        // Several loads before the same turn keep the earliest start.
        loadedOutsideTurn_ = true;
        outsideLoadStart_ = now_();
    }
    changes_.push_back({from, to, 0});
    changing_ = true;
    changeFramesLeft_ = 0;
}

// Called right after the scene's first drawn turn ended, so that turn is the last one counted.
void FrameStats::SceneShown(int buildIndex) {
    if (!enabled_) return;
    // Keeps the first showing of a scene; later visits do not overwrite it.
    if (!shownAtMs_.count(buildIndex)) shownAtMs_[buildIndex] = MonotonicMs(now_());
    sceneStartWorstMs_.push_back(frameMs_.empty() ? 0.f : frameMs_.back());
    sceneStartLeft_ = sceneStartFrames - 1;
    // The shown frame was counted by the change already; the rest of its first frames follow.
    if (changing_) {
        changeFramesLeft_ = sceneStartFrames - 1;
        if (changeFramesLeft_ == 0) changing_ = false;
    }
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = frameMs_.size();
    if (frameMs_.empty()) return s;
    // Sorts a copy, because SceneShown relies on the last element of frameMs_ being the latest
    // frame.
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least a share q of the frames do not exceed.
    auto at = [&](double q) {
        // For 10 frames the median has rank 5, index 4, and p99 has rank ceil(9.9) = 10, index 9.
        size_t rank = size_t(std::ceil(q * double(sorted.size())));
        return double(sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1]);
    };
    s.medianMs = at(0.5);
    s.p99Ms = at(0.99);
    s.worstMs = sorted.back();
    return s;
}

std::string FrameStats::Report() const {
    Summary s = Summarize();
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(2);
    // Reads the real clock, as created_ does, so a scripted clock does not affect the wall time.
    double wall = std::chrono::duration<double>(Clock::now() - created_).count();
    out << "frame-stats: frames=" << s.frames << " median_ms=" << s.medianMs
        << " p99_ms=" << s.p99Ms << " worst_ms=" << s.worstMs
        << " cpu_s=" << Platform().process.CpuSeconds() << " wall_s=" << wall
        << " peak_rss_mib=" << Platform().process.PeakResidentMiB();
    for (auto [scene, ms] : shownAtMs_) out << " scene" << scene << "_shown_monotonic_ms=" << ms;
    if (!sceneStartWorstMs_.empty()) {
        out << " scene_start_worst_ms=";
        for (size_t i = 0; i < sceneStartWorstMs_.size(); ++i)
            out << (i ? "," : "") << sceneStartWorstMs_[i];
    }
    if (!changes_.empty()) {
        out << " scene_change_longest_ms=";
        for (size_t i = 0; i < changes_.size(); ++i)
            out << (i ? "," : "") << changes_[i].from << ">" << changes_[i].to << ":"
                << changes_[i].longestMs;
    }
    return out.str();
}
