#pragma once
// What a platform hands the engine: its window and input, its renderer and its sound output.
// One object may play several parts where they share a device (a window and the renderer that
// draws in it).
#include "engine/AudioOutput.h"
#include "engine/Renderer.h"
#include "engine/Window.h"

struct AppConfig;

class Backend {
  public:
    virtual ~Backend() = default;
    // The game's configuration, given once by the engine that takes the backend.
    virtual void Configure(const AppConfig&) {}
    virtual Window& window() = 0;
    virtual Renderer& renderer() = 0;
    virtual AudioOutput& audio() = 0;
};
