#pragma once
// A windowed backend on a scripted clock: no display, but the engine paces it like a real window.
// Device events are scheduled at clock times; the event wait sleeps until the next event or the
// timeout and, like SDL's, returns at once while an event is queued.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "platform/headless/HeadlessBackend.h"

class PacedBackend : public Backend, public Window, public Renderer {
  public:
    struct Event {
        enum class Kind { motion, down, up, wheel } kind;  // a wheel turns one notch down
        uint64_t atMs;
        Vector2 at;
    };
    void Schedule(Event e) { queue_.push_back(e); }
    // A pointer moved every `everyMs` from `fromMs` to `toMs`, as a hand moves it.
    void ScheduleMotion(uint64_t fromMs, uint64_t toMs, uint64_t everyMs) {
        for (uint64_t t = fromMs; t < toMs; t += everyMs)
            Schedule({Event::Kind::motion, t, {float(100 + t % 200), float(300 + t % 150)}});
    }

    Window& window() override { return *this; }
    Renderer& renderer() override { return *this; }
    AudioOutput& audio() override { return audio_; }

    void PollEvents(InputState& input, BackendEvents&) override {
        while (!queue_.empty() && queue_.front().atMs <= now_) {
            Event e = queue_.front();
            queue_.pop_front();
            input.pointerPosition = e.at;
            if (e.kind == Event::Kind::down) {
                input.pressedThisFrame = true;
                input.pressPosition = e.at;
                held_ = true;
            } else if (e.kind == Event::Kind::up) {
                input.releasedThisFrame = true;
                held_ = false;
            } else if (e.kind == Event::Kind::wheel) {
                input.wheel = input.wheel + Vector2{0, -1};
            }
        }
        input.held = held_;
    }
    void WaitEvent(int timeoutMs) override {
        ++waits;
        if (!queue_.empty() && queue_.front().atMs <= now_) {
            ++waitsWithEventQueued;  // would return at once: the loop spins
            return;
        }
        uint64_t until = now_ + uint64_t(timeoutMs);
        if (!queue_.empty() && queue_.front().atMs < until) until = queue_.front().atMs;
        now_ = until;
    }
    void Sleep(int ms) override {
        ++sleeps;
        now_ += uint64_t(ms);
    }
    bool Render(const World&) override {
        renderTimes.push_back(now_);
        if (onRender) onRender();
        return true;
    }
    Vector2 WindowSize() const override { return {540, 960}; }
    HeadlessAudio& recordedAudio() { return audio_; }
    bool IsHeadless() const override { return false; }
    uint64_t Ticks() const override { return now_; }

    // Turns the engine's loop, as Run does, until the clock reaches `ms`.
    // Turns the engine's loop as Run does until the clock reaches `ms`, ending with a turn; a loop
    // that turns without the clock moving is cut off after a while.
    static void RunUntil(Engine& engine, PacedBackend& b, uint64_t ms) {
        uint64_t stuckAt = b.now_;
        for (int stuck = 0; stuck < 1000 && engine.RunOnce();) {
            ++b.turns;
            if (b.now_ >= ms) break;
            if (int wait = engine.WaitMs(); wait > 0) {
                if (engine.WaitEndsOnInput())
                    b.WaitEvent(wait);
                else
                    b.Sleep(wait);
            }
            stuck = b.now_ == stuckAt ? stuck + 1 : 0;
            stuckAt = b.now_;
        }
    }

    uint64_t now() const { return now_; }
    int turns = 0;
    int waits = 0;
    int sleeps = 0;
    int waitsWithEventQueued = 0;
    std::vector<uint64_t> renderTimes;
    std::function<void()> onRender;

  private:
    std::deque<Event> queue_;
    uint64_t now_ = 1000;
    bool held_ = false;
    HeadlessAudio audio_;
};
