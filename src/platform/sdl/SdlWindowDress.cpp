/*
 * Looks after what surrounds the window and depends on the platform: vibration through the web
 * page, the icon from a picture file, and the title property on X11. Where a platform has no use
 * for a function, its body does nothing, so callers need no conditions of their own.
 */
#include "platform/sdl/SdlWindowDress.h"

#include <SDL_image.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/Log.h"
#include "platform/sdl/SdlFiles.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xutil.h>
#endif
#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

// Through the page (tools/web/page/pre.js), which knows whether the browser can.
EM_JS(void, PageVibrate, (int ms), {
    if (Module.ttVibrate) Module.ttVibrate(ms);
});
#endif

namespace sdl {

void Vibrate(int ms) {
#if defined(__EMSCRIPTEN__)
    PageVibrate(ms);
#else
    (void)ms;
#endif
}

void SetWindowIcon(SDL_Window* window, const std::filesystem::path& picture) {
#if defined(__EMSCRIPTEN__)
    (void)window;
    (void)picture;
#else
    if (!window || picture.empty()) return;
    RWops opened = OpenFile(picture);
    // The stream is released because the 1 makes the loader close it, even on failure.
    SDL_Surface* icon = opened ? IMG_Load_RW(opened.release(), 1) : nullptr;
    if (!icon) {
        Debug::LogError("window icon " + picture.string() + ": " + IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window, icon);
    // SDL keeps its own copy of the icon.
    SDL_FreeSurface(icon);
#endif
}

void WriteLegacyTitle(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo wm;
    // SDL refuses the query unless the version is filled in first.
    SDL_VERSION(&wm.version);
    if (!window || !SDL_GetWindowWMInfo(window, &wm) || wm.subsystem != SDL_SYSWM_X11) return;
    std::string title = SDL_GetWindowTitle(window);
    char* list[] = {title.data()};
    XTextProperty name{};
    // Latin-1 text stays a plain string; anything else becomes compound text.
    const int unconverted =
        Xutf8TextListToTextProperty(wm.info.x11.display, list, 1, XStdICCTextStyle, &name);
    // Negative is an error; a positive count of unconvertible characters skips the title but still
    // frees the value.
    if (unconverted < 0) return;
    if (unconverted == 0) XSetWMName(wm.info.x11.display, wm.info.x11.window, &name);
    XFree(name.value);
    XFlush(wm.info.x11.display);
#else
    (void)window;
#endif
}

}  // namespace sdl
