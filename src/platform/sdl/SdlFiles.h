#pragma once
// Game files for SDL's libraries, read through the platform's file access (an app's package
// is no folder they can open by path).
#include <filesystem>
#include <memory>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

using RWops = std::unique_ptr<SDL_RWops, Deleter<SDL_RWclose>>;

// The file as an SDL stream that owns the open file: a library handed it to close (freesrc)
// keeps the file for as long as it reads. Null when the file cannot be opened, with SDL's error
// set as SDL_RWFromFile sets it, so the libraries' messages stay those of opening by path.
RWops OpenFile(const std::filesystem::path& file);

}  // namespace sdl
