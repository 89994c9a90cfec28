#pragma once
// Pictures loaded once per file and kept while a scene uses them.
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class TextureCache {
  public:
    explicit TextureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    // Null (with one warning per file) when the file cannot be read.
    SDL_Texture* Get(const std::filesystem::path& file);
    // Whether every pixel of the picture is opaque (false for a file that could not be read).
    bool IsOpaque(const std::filesystem::path& file);
    // The picture scaled once to `w` x `h` pixels, for a large picture drawn much smaller on every
    // frame (a backdrop). A new size makes a new copy; the full-size picture is then let go.
    SDL_Texture* Sized(const std::filesystem::path& file, int w, int h);
    // Copies drawn into by the renderer are lost with its targets.
    void DropSized();
    // A white disc with soft edges, for particles without a picture.
    SDL_Texture* SoftDot();
    void Clear();
    // From now on, note which pictures are drawn...
    void BeginUseCount();
    // ...and free those that were not since then.
    void EvictUnused();
    size_t size() const { return byFile_.size(); }
    struct Held {
        std::string file;
        int width, height;  // of the texture kept for it, full size or a sized copy
    };
    std::vector<Held> held() const;

  private:
    struct Entry {
        Texture texture;
        bool used = true;
        Surface decoded;
        bool failed = false;
        bool opaqueKnown = false;
        bool opaque = false;
        Texture sized;
        int sizedW = 0, sizedH = 0;
    };
    Entry& Load(const std::string& file);
    SDL_Surface* Decode(Entry& e, const std::string& file);
    SDL_Renderer* renderer_;
    std::unordered_map<std::string, Entry> byFile_;
    Texture dot_;
};

}  // namespace sdl
