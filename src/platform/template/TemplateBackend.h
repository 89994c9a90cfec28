#pragma once
// The least a new platform provides, as a starting point to copy: no window, silent sound, a
// clock, and nothing drawn. Each member says what a real platform does in its place.
//
// The engine asks a backend for three parts (engine/Backend.h): the window and its input
// (engine/Window.h), the renderer (engine/Renderer.h) and the sound output
// (engine/AudioOutput.h). Here each is an object of its own, bundled by TemplateBackend; where
// the window and the renderer share a device, one object may play both, as SdlBackend does.
//
// Beside a backend like this one, a platform folder defines what the game calls through
// platform/Backends.h (MakeWindowBackend returning the bundle, DetectPlatform, RunUntilQuit and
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

// A real platform's window reads its device's events and owns its clock.
class TemplateWindow : public Window {
  public:
    explicit TemplateWindow(Vector2 size) : size_(size) {}
    // A real platform turns its device's touches, mouse, back key, focus and size changes into
    // `input` and `events` here; there are none.
    void PollEvents(InputState& input, BackendEvents& events) override;
    // A real platform blocks in its event queue for up to `timeoutMs`.
    void WaitEvent(int timeoutMs) override;
    // Drawable pixels, which a high-density screen makes more than its points.
    Vector2 WindowSize() const override { return size_; }
    // A window the player watches is paced to real time; true only where frames are stepped by
    // the caller with nobody watching (tests).
    bool IsHeadless() const override { return false; }
    // A monotonic clock in milliseconds.
    uint64_t Ticks() const override;

    // A real platform titles its window with this.
    std::string title;

  private:
    Vector2 size_;
};

// A real platform draws the world's cameras, sprites, lines and canvases, fitting the game's
// reference size (given to Configure) in the window as Screen does, frees the old scene's
// pictures when SceneChanged says so, and saves its last frame for --screenshot.
class TemplateRenderer : public Renderer {
  public:
    bool Render(const World&) override { return true; }
};

// The bundle the factory returns: the parts may be one object where they share a device.
class TemplateBackend : public Backend {
  public:
    explicit TemplateBackend(Vector2 windowSize) : window_(windowSize) {}
    void Configure(const AppConfig& config) override;
    TemplateWindow& window() override { return window_; }
    TemplateRenderer& renderer() override { return renderer_; }
    SilentAudio& audio() override { return audio_; }

  private:
    TemplateWindow window_;
    TemplateRenderer renderer_;
    SilentAudio audio_;
};

std::unique_ptr<Backend> MakeTemplateBackend(Vector2 windowSize);
