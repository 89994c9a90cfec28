// Asks the window system for a GL context, as SDL's GL renderers would, and prints what draws it:
// "gl GL_RENDERER" (exit 0), or "none REASON" (exit 1) where no context can be made. The game
// starts it to choose its renderer, so that the driver it loads never enters the game's process.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

// A desktop GL context first (SDL's "opengl" renderer), else GL ES 2 ("opengles2"), which SDL
// may reach through another library: chosen when the window is made, so each try has its own.
const char* RendererOfAContext() {
    for (bool es : {false, true}) {
        if (es) {
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
            SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        }
        SDL_Window* window =
            SDL_CreateWindow("gl probe", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window && SDL_GL_CreateContext(window)) {
            using GetString = const unsigned char* (*)(unsigned);
            auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
            constexpr unsigned glRenderer = 0x1F01;
            const unsigned char* name = getString ? getString(glRenderer) : nullptr;
            return name ? reinterpret_cast<const char*>(name) : "";
        }
        if (window) SDL_DestroyWindow(window);
    }
    return nullptr;
}

}  // namespace

int main() {
    const char* name = SDL_Init(SDL_INIT_VIDEO) == 0 ? RendererOfAContext() : nullptr;
    if (name)
        std::printf("gl %s\n", name);
    else
        std::printf("none %s\n", SDL_GetError());
    std::fflush(stdout);
    // Tearing the driver down would only cost time: the process ends here.
    std::_Exit(name ? 0 : 1);
}
