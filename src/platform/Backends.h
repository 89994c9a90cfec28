#pragma once
// Picks a backend without exposing SDL to the caller.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "engine/Engine.h"
#include "engine/PlatformServices.h"

struct SdlOptions {
    int width = 540;  // window size in screen points; high-DPI displays draw more pixels
    int height = 960;
    std::string title;  // the game's window title
    std::filesystem::path fontFile;  // empty: $TT_FONT, else the system's CJK font
};

// Throws std::runtime_error when no window can be opened.
std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options);
// The platform's own window, drawing and sound, which the game runs on (the SDL backend on a
// desktop and in a browser, from sdl/); throws as above.
std::unique_ptr<Backend> MakeWindowBackend(const SdlOptions& options);
std::unique_ptr<Backend> MakeHeadlessBackend();

// Desktop or phone, as the running system reports it.
PlatformKind DetectPlatform();

// Turns the frame loop until quit: Engine::Run in a window, the page's main-loop callback in a
// browser (where it never returns).
void RunUntilQuit(Engine& engine);

// What the preference store runs after each commit so that saves outlast the process: nothing on
// a desktop, a copy to the browser's lasting storage in a browser.
std::function<void()> LastingStorageHook();

// The file access, storage and process figures of this system, for UsePlatform
// (engine/PlatformServices.h) before anything reads a file or opens the store.
PlatformServices& SystemServices();
