#pragma once
// Pictures loaded once per file and kept while a scene names them.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPictureDecoder.h"

class World;

namespace sdl {

enum class Named { byAny, byShown };
// The files of every picture that the world's objects name, shown or hidden: what the scene can
// draw without loading a resource again. `byShown`: only those of shown objects and enabled
// components, what the next frame is about to draw (some may be covered or outside the window).
std::unordered_set<std::string> PicturesNamed(const World& world, Named by = Named::byAny);

// The picture scaled on the CPU to `w` x `h` pixels (bilinear), in ARGB8888 unless it has four
// bytes a pixel already (then in its own format). A palette or three-byte picture is widened a row
// at a time, so its full size is never held at four bytes a pixel.
Surface ScaledCopy(SDL_Surface* picture, int w, int h);

class TextureCache {
  public:
    // Pictures are decoded by `decoder`, which outlives the cache.
    TextureCache(SDL_Renderer* renderer, PictureDecoder& decoder)
        : renderer_(renderer), decoder_(decoder) {}
    // Starts decoding a picture that is about to be drawn, unless it is held already.
    void Prefetch(const std::string& file);
    // Starts decoding a picture the next scene is likely to draw, unless it is held already.
    void PrefetchAhead(const std::string& file);
    // Null (with one warning per file) when the file cannot be read.
    SDL_Texture* Get(const std::filesystem::path& file);
    // The picture for drawing `w` x `h` output pixels of it: a copy scaled on the CPU to about that
    // size when a large picture is shown much smaller (a backdrop, a thumbnail), so neither its
    // full-size pixels nor a full-size texture are kept; otherwise the full-size texture. `pixelW`
    // x `pixelH` is the picture's own size. The copy keeps the picture's aspect ratio.
    SDL_Texture* ForSize(const std::filesystem::path& file, int pixelW, int pixelH, float w,
                         float h);
    // Whether every pixel of the picture is opaque (false for a file that could not be read).
    bool IsOpaque(const std::filesystem::path& file);
    // Before each drawn frame, with the output's size in pixels: copies are sized against it, and
    // what the last frame left behind (decoded pixels, a full size now drawn from a copy) goes.
    void BeginFrame(int outputW, int outputH);
    // Copies drawn into by the renderer are lost with its targets.
    void DropSized();
    // A white disc with soft edges, for particles without a picture.
    SDL_Texture* SoftDot();
    void Clear();
    // Frees the copies replaced since the last call, once the frame that may name them is drawn.
    void ReleaseRetired() { retired_.clear(); }
    // Frees the pixels of every picture whose file is not in `files`; a later draw loads it again.
    void KeepOnly(const std::unordered_set<std::string>& files);
    size_t size() const { return byFile_.size(); }
    // Bytes of pixels held now (textures and decoded pictures), and the most held at once since
    // the last ResetPeak.
    size_t heldBytes() const;
    size_t peakBytes() const { return peakBytes_; }
    void ResetPeak() { peakBytes_ = heldBytes(); }
    struct Held {
        std::string file;
        int width, height;  // of the texture kept for it, full size or a sized copy
    };
    std::vector<Held> held() const;

  private:
    struct Entry {
        Texture texture;
        Surface decoded;
        Surface fitted;  // the decoder's copy for covering the output, kept as long as `decoded`
        bool failed = false;
        bool opaqueKnown = false;
        bool opaque = false;
        uint64_t fullDrawn = 0;  // frame the full-size texture was last handed out
        Texture sized;
        int sizedW = 0, sizedH = 0;
        // The largest scale asked of the copy in this frame and the one before.
        float scaleNow = 0, scaleBefore = 0;
    };
    Entry& Load(const std::string& file);
    SDL_Surface* Decode(Entry& e, const std::string& file);
    SDL_Texture* MakeCopy(Entry& e, const std::string& file, float scale);
    void NoteHeld();
    SDL_Renderer* renderer_;
    PictureDecoder& decoder_;
    std::unordered_map<std::string, Entry> byFile_;
    Texture dot_;
    std::vector<Texture> retired_;
    uint64_t frame_ = 1;
    int outputW_ = 0, outputH_ = 0;
    size_t peakBytes_ = 0;
};

}  // namespace sdl
