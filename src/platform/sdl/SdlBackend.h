#pragma once
// The real game's backend: an SDL window and renderer, touch and mouse input, text and sound.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Backend.h"
#include "platform/Backends.h"

class SdlAudio;

// The window and the renderer share SDL's window, so one object plays both parts.
class SdlBackend : public Backend, public Window, public Renderer {
  public:
    explicit SdlBackend(const SdlOptions& options);  // throws std::runtime_error without a window
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Window& window() override { return *this; }
    Renderer& renderer() override { return *this; }
    AudioOutput& audio() override;

    void PollEvents(InputState& input, BackendEvents& events) override;
    void WaitEvent(int timeoutMs) override;
    void Sleep(int ms) override;
    void Configure(const AppConfig& config) override;
    bool Render(const World& world) override;
    void SceneChanged() override;
    Vector2 WindowSize() const override;
    SdlAudio& mixer();
    // Pictures held as textures, for checking what a scene change frees.
    size_t TextureCount() const;
    // Pictures a worker has decoded that no scene has taken yet.
    size_t DecodedPicturesUntaken() const;
    // Rendered texts held as textures.
    size_t TextCount() const;
    // Each texture held: the picture's file and the texture's size.
    std::vector<std::pair<std::string, Vector2>> HeldTextures() const;
    // The most bytes of picture pixels held at once since the last reset (or since start).
    size_t PeakPictureBytes() const;
    void ResetPicturePeak();
    void SetWindowSize(int width, int height);
    bool IsHeadless() const override { return false; }
    uint64_t Ticks() const override;
    void Pulse(int ms) override;

    // The last drawn frame, 0xAARRGGBB per pixel, top row first.
    bool ReadPixels(std::vector<uint32_t>& argb, int& w, int& h);
    // What the output holds now, not drawn again: with the software renderer, what the window
    // shows (frames draw only what changed into it).
    bool ReadShownPixels(std::vector<uint32_t>& argb, int& w, int& h);
    bool SaveScreenshot(const std::filesystem::path& file) override;
    // SDL's name of the renderer the frames are drawn with, "" before the first frame.
    std::string RendererName() const;
    // Whether a CJK font was found; without one, labels are not drawn.
    bool hasFont() const;

    // What the last frame drew: its commands, those dropped as hidden, and how the kept layer
    // served it.
    struct DrawCounts {
        size_t commands = 0, hidden = 0, direct = 0, layered = 0;
        bool layerRedrawn = false;
    };
    DrawCounts LastDrawCounts() const;

  private:
    void PlanFrame(const World& world);
    void DrawFrame(const World& world);
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Vector2 reference_;  // the game's reference canvas, from Configure
    const World* last_ = nullptr;
};
