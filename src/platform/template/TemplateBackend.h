#pragma once
// The least a new platform provides, as a starting point to copy: no window, silent sound, a
// clock, and nothing drawn. Each member says what a real platform does in its place.
//
// Beside a backend like this one, a platform folder defines what the game calls through
// platform/Backends.h (its factory, DetectPlatform, SaveScreenshot, RunUntilQuit and
// LastingStorageHook), the resource packs of engine/Packs.h and FetchIfDeferred of
// platform/DeferredFiles.h; desktop/ holds the versions for a platform whose files are all
// installed with the game. The build takes the folder in one line of CMakeLists.txt, beside
// web/ and desktop/.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

// A real platform hands each channel to its mixer; this one only keeps what it was told, so that
// the game's questions (is it playing? paused?) have honest answers.
class SilentAudio : public AudioOutput {
  public:
    int OpenChannel(const std::string& name) override;
    void CloseChannel(int channel) override;
    void Play(int channel, const AudioClip* clip, bool loop, float volume) override;
    void Pause(int channel) override;
    void Resume(int channel) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    bool IsPaused(int channel) const override;
    void SetVolume(int, float) override {}
    void SetListenerEnabled(bool) override {}

  private:
    struct Channel {
        bool open = true, playing = false, paused = false, loop = false;
    };
    Channel* At(int channel);
    const Channel* At(int channel) const;
    std::vector<Channel> channels_;
};

class TemplateBackend : public Backend {
  public:
    explicit TemplateBackend(Vector2 windowSize) : size_(windowSize) {}

    // A real platform turns its device's touches, mouse, back key, focus and size changes into
    // `input` and `events` here; there are none.
    void PollEvents(InputState& input, BackendEvents& events) override;
    // A real platform blocks in its event queue for up to `timeoutMs`.
    void WaitEvent(int timeoutMs) override;
    // A real platform draws the world's cameras, sprites, lines and canvases, fitting the game's
    // reference size (given to Configure) in the window as Screen does.
    bool Render(const World&) override { return true; }
    void Configure(const AppConfig& config) override;
    // Drawable pixels, which a high-density screen makes more than its points.
    Vector2 WindowSize() const override { return size_; }
    AudioOutput& audio() override { return audio_; }
    bool IsHeadless() const override { return false; }
    // A monotonic clock in milliseconds.
    uint64_t Ticks() const override;

    const std::string& title() const { return title_; }

  private:
    Vector2 size_;
    std::string title_;
    SilentAudio audio_;
};

std::unique_ptr<Backend> MakeTemplateBackend(Vector2 windowSize);
