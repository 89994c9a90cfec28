/*
 * Constructs the windowed and headless backends behind the shared Backend interface, so callers
 * name neither concrete class, and answers the few questions that need SDL or the windowed class
 * itself.
 */
#include "platform/Backends.h"

#include <SDL.h>

#include <cstring>

#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/SdlBackend.h"

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

std::unique_ptr<Backend> MakeHeadlessBackend() { return std::make_unique<HeadlessBackend>(); }

bool SaveScreenshot(Backend& backend, const std::filesystem::path& png) {
    auto* sdl = dynamic_cast<SdlBackend*>(&backend);
    return sdl && sdl->SavePng(png);
}

PlatformKind DetectPlatform() {
    const char* name = SDL_GetPlatform();
    return std::strcmp(name, "Android") == 0 || std::strcmp(name, "iOS") == 0
               ? PlatformKind::phone
               : PlatformKind::desktop;
}

#ifndef __EMSCRIPTEN__
// The browser's versions live with the rest of its page code.
void RunUntilQuit(Engine& engine) { engine.Run(); }
// An empty std::function, so whoever receives it must test it first: calling it would throw
// std::bad_function_call.
std::function<void()> LastingStorageHook() { return {}; }
#endif
