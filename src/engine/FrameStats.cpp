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
    if (enabled_) turnStart_ = Clock::now();
}

void FrameStats::EndDrawnTurn() {
    if (!enabled_) return;
    frameMs_.push_back(std::chrono::duration<float, std::milli>(Clock::now() - turnStart_).count());
    if (sceneStartLeft_ > 0) {
        --sceneStartLeft_;
        sceneStartWorstMs_.back() = std::max(sceneStartWorstMs_.back(), frameMs_.back());
    }
}

// Called right after the scene's first drawn turn ended, so that turn is the last one counted.
void FrameStats::SceneShown(int buildIndex) {
    if (!enabled_) return;
    if (!shownAtMs_.count(buildIndex)) shownAtMs_[buildIndex] = MonotonicMs(Clock::now());
    sceneStartWorstMs_.push_back(frameMs_.empty() ? 0.f : frameMs_.back());
    sceneStartLeft_ = sceneStartFrames - 1;
}

FrameStats::Summary FrameStats::Summarize() const {
    Summary s;
    s.frames = frameMs_.size();
    if (frameMs_.empty()) return s;
    std::vector<float> sorted = frameMs_;
    std::sort(sorted.begin(), sorted.end());
    // Nearest rank: the smallest time that at least a share q of the frames do not exceed.
    auto at = [&](double q) {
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
    return out.str();
}
