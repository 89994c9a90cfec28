// The window backend as the game sees it through Backends.h, without SDL in its headers.
#include <SDL.h>

#include <cstring>

#include "platform/Backends.h"
#include "platform/sdl/SdlBackend.h"

std::unique_ptr<Backend> MakeSdlBackend(const SdlOptions& options) {
    return std::make_unique<SdlBackend>(options);
}

std::unique_ptr<Backend> MakeWindowBackend(const SdlOptions& options) {
    return MakeSdlBackend(options);
}

PlatformKind DetectPlatform() {
    const char* name = SDL_GetPlatform();
    return std::strcmp(name, "Android") == 0 || std::strcmp(name, "iOS") == 0
               ? PlatformKind::phone
               : PlatformKind::desktop;
}
