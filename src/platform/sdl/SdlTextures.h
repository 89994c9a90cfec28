#pragma once
// Pictures loaded once per file and kept while the renderer lives.
#include <filesystem>
#include <string>
#include <unordered_map>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Null (with one warning per file) when the file cannot be read.
    SDL_Texture* Get(const std::filesystem::path& file);
    // A white disc with soft edges, for particles without a picture.
    SDL_Texture* SoftDot();
    void Clear();

  private:
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Texture> byFile_;
    Texture dot_;
};

}  // namespace sdl
