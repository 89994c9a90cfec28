#pragma once
// Runs the routines of components: each resumes between frames when its wait has passed.
#include <cstdint>
#include <list>

#include "engine/Routine.h"

class Component;

class RoutineScheduler {
  public:
    ~RoutineScheduler() { Clear(); }
    void Start(Component* owner, Routine routine);
    void StopOwner(const Component* owner);
    void Tick(float deltaTime, float unscaledDeltaTime, uint64_t frame);
    size_t Count() const;
    // Seconds until the first routine resumes at the given time scale (huge when none will).
    double SoonestWake(float timeScale) const;
    void Clear();

  private:
    struct Entry {
        const Component* owner;
        Routine::Handle handle;
        uint64_t startFrame;
        bool running = false;
        bool stopped = false;
    };
    void Resume(Entry& e);
    void Reap();
    std::list<Entry> entries_;
};
