#pragma once
// Pictures loaded once per file and kept while a scene uses them.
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
    // From now on, note which pictures are drawn...
    void BeginUseCount();
    // ...and free those that were not since then.
    void EvictUnused();
    size_t size() const { return byFile_.size(); }

  private:
    struct Entry {
        Texture texture;
        bool used = true;
    };
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> byFile_;
    Texture dot_;
};

}  // namespace sdl
