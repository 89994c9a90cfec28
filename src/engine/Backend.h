#pragma once
// What a backend does for the engine: deliver input and window events, draw, play sound.
#include <cstdint>
#include <string>

#include "engine/Input.h"
#include "engine/Math.h"

struct AppConfig;
class World;
class AudioClip;

struct BackendEvents {
    bool quit = false;
    int focusChanges = 0;  // >0: regained; <0: lost or sent to the background
    bool resized = false;
};

// One playing voice per audio channel component.
class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    virtual int OpenChannel(const std::string& name) = 0;
    virtual void CloseChannel(int channel) = 0;
    virtual void Play(int channel, const AudioClip* clip, bool loop, float volume) = 0;
    virtual void Pause(int channel) = 0;
    virtual void Resume(int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    // Paused in the middle of a clip, which Resume continues from where it stopped.
    virtual bool IsPaused(int channel) const = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    // A disabled listener silences everything.
    virtual void SetListenerEnabled(bool enabled) = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;
    // The game's configuration, given once by the engine that takes the backend.
    virtual void Configure(const AppConfig&) {}
    // Fills this frame's input and reports window events.
    virtual void PollEvents(InputState& input, BackendEvents& events) = 0;
    // Waits for an event or the timeout, for idle frames that need no drawing.
    virtual void WaitEvent(int timeoutMs) = 0;
    // Sleeps for the time whatever happens meanwhile.
    virtual void Sleep(int ms) { WaitEvent(ms); }
    // False when the frame was not shown because it would look exactly like the one on screen.
    virtual bool Render(const World& world) = 0;
    // The old scene is gone and a new one is being built: what the new one does not use may go
    // before it draws its first frame.
    virtual void SceneChanged() {}
    virtual Vector2 WindowSize() const = 0;  // drawable pixels
    virtual AudioOutput& audio() = 0;
    virtual bool IsHeadless() const = 0;
    // Milliseconds from a monotonic clock, for pacing only.
    virtual uint64_t Ticks() const = 0;
};
