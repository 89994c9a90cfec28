#pragma once
// No window and no sound device: scripted presses, a fixed window size, and a record of what each
// audio channel was asked to do. Frames are stepped by the caller.
#include <deque>
#include <string>
#include <vector>

#include "engine/Backend.h"

struct AudioEvent {
    enum class Kind { play, pause, resume, stop };
    std::string channelName;
    Kind kind;
    std::string clip;  // clip name for play; empty otherwise
    bool loop = false;
};

class HeadlessAudio : public AudioOutput {
  public:
    int OpenChannel(const std::string& name) override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;
    void SetVolume(int channel, float volume) override;
    void SetListenerEnabled(bool enabled) override { listenerEnabled = enabled; }

    struct Channel {
        std::string name;
        std::string clip;
        bool loop = false;
        bool playing = false;
        bool paused = false;
        float volume = 1;
        bool open = true;
    };
    std::vector<Channel> channels;
    std::vector<AudioEvent> events;
    bool listenerEnabled = true;
    // The channel most recently opened under that name, or null.
    const Channel* Find(const std::string& name) const;
};

// One object plays every part, so that a test scripts the presses and counts the frames on it.
class HeadlessBackend : public Backend, public Window, public Renderer {
  public:
    explicit HeadlessBackend(Vector2 windowSize = {540, 960}) : size_(windowSize) {}

    // A tap: down in the next frame, up in the frame after.
    void Tap(Vector2 screen);
    void PressDown(Vector2 screen);
    void MoveTo(Vector2 screen);
    void Release();
    // A mouse: its pointer moves to `screen` (over the window), leaves the window, or turns the
    // wheel by `notches` at `screen`. Presses stay a finger's.
    void MouseTo(Vector2 screen);
    void MouseAway();
    void Wheel(Vector2 screen, Vector2 notches);
    void PressBack() { back_ = true; }
    void LoseFocus() { focus_ = -1; }
    void GainFocus() { focus_ = 1; }
    void RequestQuit() { quit_ = true; }

    Window& window() override { return *this; }
    Renderer& renderer() override { return *this; }
    AudioOutput& audio() override { return audio_; }

    void PollEvents(InputState& input, BackendEvents& events) override;
    void WaitEvent(int) override {}
    bool Render(const World&) override {
        ++renders;
        return true;
    }
    Vector2 WindowSize() const override { return size_; }
    void SetWindowSize(Vector2 s) { size_ = s; }
    HeadlessAudio& recordedAudio() { return audio_; }
    bool IsHeadless() const override { return true; }
    uint64_t Ticks() const override { return ticks_; }
    void Pulse(int ms) override { pulses.push_back(ms); }

    int renders = 0;
    std::vector<int> pulses;  // each vibration asked for, in milliseconds

  private:
    struct Step {
        enum class Kind { down, move, up, upHere, mouse, mouseAway, wheel } kind;
        Vector2 at;
        Vector2 notches{};
    };
    std::deque<Step> queue_;
    Vector2 size_;
    Vector2 pointer_{};
    bool held_ = false;
    bool mouseOver_ = false;
    bool back_ = false;
    bool quit_ = false;
    int focus_ = 0;
    uint64_t ticks_ = 0;
    HeadlessAudio audio_;
};
