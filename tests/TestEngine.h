#pragma once
// A headless engine for tests: fixed frame steps, scripted presses, recorded audio, captured log.
#include <memory>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"
#include "platform/headless/HeadlessBackend.h"

class TestEngine {
  public:
    explicit TestEngine(Vector2 window = {540, 960}) {
        auto backend = std::make_unique<HeadlessBackend>(window);
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        Random::ClearQueue();
    }
    Engine& engine() { return *engine_; }
    World& world() { return engine_->world(); }
    HeadlessBackend& backend() { return *backend_; }
    HeadlessAudio& audio() { return backend_->recordedAudio(); }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    // Steps until `seconds` of unscaled time have passed.
    void Run(float seconds) {
        int frames = static_cast<int>(seconds / engine_->options().frameTime + 0.5f);
        Step(frames);
    }

  private:
    HeadlessBackend* backend_;
    std::unique_ptr<Engine> engine_;
};
