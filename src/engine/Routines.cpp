/*
 * Holds started routines in a list and resumes them when their waits are over. Start runs a
 * routine at once up to its first wait, and Tick counts waits down each frame. Ended entries are
 * only marked; Reap destroys them later.
 */
#include "engine/Routines.h"

#include <algorithm>

#include "engine/Time.h"

void RoutineScheduler::Start(Component* owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return;
    entries_.push_back({owner, h, Time::frameCount()});
    Resume(entries_.back());
    Reap();
}

void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    if (e.handle.done()) e.stopped = true;
}

void RoutineScheduler::StopOwner(const Component* owner) {
    for (auto& e : entries_)
        if (e.owner == owner) e.stopped = true;
    Reap();
}

void RoutineScheduler::Tick(float deltaTime, float unscaledDeltaTime, uint64_t frame) {
    // New routines may be added while we walk; std::list keeps the others in place.
    auto end = entries_.end();
    for (auto it = entries_.begin(); it != end; ++it) {
        Entry& e = *it;
        // A routine started in this frame does not lose this frame's time from its wait.
        if (e.stopped || e.startFrame >= frame) continue;
        auto& p = e.handle.promise();
        if (p.waitFrame) {
            // Cleared first, since resuming may set it again.
            p.waitFrame = false;
            Resume(e);
            continue;
        }
        p.wait -= p.unscaled ? unscaledDeltaTime : deltaTime;
        // Float sums of frame times land a hair short of round waits.
        if (p.wait <= 1e-5f) Resume(e);
    }
    Reap();
}

void RoutineScheduler::Reap() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A coroutine may stop its own owner, and it cannot be destroyed while it runs.
        if (it->stopped && !it->running) {
            it->handle.destroy();
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

double RoutineScheduler::SoonestWake(float timeScale) const {
    double soonest = 1e9;
    for (const Entry& e : entries_) {
        if (e.stopped) continue;
        const auto& p = e.handle.promise();
        if (p.waitFrame) return 0;
        // In real seconds: 2 scaled seconds at scale 0.5 take 4. At scale 0 scaled waits do not
        // count.
        if (p.unscaled)
            soonest = std::min(soonest, double(p.wait));
        else if (timeScale > 0)
            soonest = std::min(soonest, double(p.wait) / timeScale);
    }
    return std::max(0.0, soonest);
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += !e.stopped;
    return n;
}

void RoutineScheduler::Clear() {
    for (auto& e : entries_) e.stopped = true;
    Reap();
}
