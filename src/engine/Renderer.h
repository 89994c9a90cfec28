#pragma once
// The device's drawing: a frame of the world, and what goes when its scene does.
#include <filesystem>

class World;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // False when the frame was not shown because it would look exactly like the one on screen.
    virtual bool Render(const World& world) = 0;
    // The old scene is gone and a new one is being built: what the new one does not use may go
    // before it draws its first frame.
    virtual void SceneChanged() {}
    // Saves the last drawn frame as a PNG; false where nothing is drawn, or on failure.
    virtual bool SaveScreenshot(const std::filesystem::path&) { return false; }
};
