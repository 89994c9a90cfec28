/*
 * Defines the coroutine type for timed sequences and the three waits it accepts. Awaiting one
 * writes its terms into the promise and suspends; the holder of the handle reads them and decides
 * when to resume. Routine owns the coroutine until Release gives it away.
 */
#pragma once
// Timed sequences as coroutines: a function returning Routine may `co_await WaitForSeconds{0.2f}`
// (scaled time) or `co_await NextFrame{}`. A component starts it with StartRoutine.
#include <coroutine>
#include <exception>

struct WaitForSeconds {
    float seconds;
};
// Real seconds: runs on while the game is paused (time scale 0).
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};

class Routine {
  public:
    struct promise_type {
        float wait = 0;
        bool waitFrame = false;
        bool unscaled = false;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        // Nothing of the body runs before the first resume, so the scheduler can list the routine
        // first.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the handle valid for done(); the owner must then
        // destroy it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // With these overloads, awaiting another type does not compile.
        std::suspend_always await_transform(WaitForSeconds w) {
            wait = w.seconds;
            waitFrame = unscaled = false;
            return {};
        }
        std::suspend_always await_transform(WaitForSecondsRealtime w) {
            wait = w.seconds;
            waitFrame = false;
            unscaled = true;
            return {};
        }
        std::suspend_always await_transform(NextFrame) {
            wait = 0;
            waitFrame = true;
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = o.handle_;
            o.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    // The caller must destroy the handle from here on.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = nullptr;
    }
    Handle handle_{};
};
