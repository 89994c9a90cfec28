#pragma once
// What a window does for the game besides its frames: a desktop window's icon and a title that
// every window manager reads right, a phone browser's vibration.
#include <SDL.h>

#include <filesystem>

namespace sdl {

// The icon from a picture file; none for an empty path. A picture that cannot be read is logged
// and the window keeps the system's icon. The browser's page has an icon of its own.
void SetWindowIcon(SDL_Window* window, const std::filesystem::path& picture);

// SDL writes the old-style title property (WM_NAME) in the locale's encoding, which in the C
// locale is Latin-1 and turns Chinese into mojibake for window managers that read it; it is
// written again from the UTF-8 title as compound text, which they all read.
void WriteLegacyTitle(SDL_Window* window);

// A short vibration where the page's browser has one; nothing on a desktop.
void Vibrate(int ms);

}  // namespace sdl
