#pragma once
// A frame's drawing as a list of commands, made by the drawing passes and run once they are done.
// Holding the whole frame lets it skip what later opaque pictures hide, and lets the parts that
// did not change since earlier frames come from one picture kept between frames (LayerCache).
#include <cstdint>
#include <vector>

#include "platform/sdl/SdlHandles.h"

namespace sdl {

class ScaledCopies;

// A number of the texture's own, never given to another: a texture freed and another made at the
// same address must not pass for the first one (a frame taken for the one on screen, a stretched
// copy for the new picture).
uintptr_t TextureStamp(SDL_Texture* t);

struct DrawCommand {
    enum class Kind : uint8_t { copy, copyEx, fill, geometry };
    Kind kind = Kind::copy;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    bool hasSrc = false;
    bool opaque = false;  // every pixel of `dest` ends fully covered by opaque colour
    SDL_Texture* texture = nullptr;
    SDL_Color color{255, 255, 255, 255};  // colour and alpha mod, or the fill colour
    SDL_Rect clip{};
    SDL_Rect src{};
    SDL_FRect dest{};
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
    SDL_FRect bounds{};  // every pixel the command may touch, within its clip
    uint64_t key = 0;    // same key, same pixels (given the same textures)
};

class DrawList {
  public:
    void Begin(SDL_Rect output);
    // Later commands are clipped to `r` (null: the whole output).
    void SetClip(const SDL_Rect* r);
    const SDL_Rect& clip() const { return clip_; }
    enum class Opacity { translucent, opaque };
    void Copy(SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dest, SDL_Color mod,
              SDL_BlendMode blend = SDL_BLENDMODE_BLEND, Opacity opacity = Opacity::translucent);
    // As drawn with SDL_RenderCopyExF (no rotation): flipped, or not.
    void CopyEx(SDL_Texture* t, const SDL_FRect& dest, SDL_Color mod, SDL_BlendMode blend,
                SDL_RendererFlip flip, Opacity opacity);
    void Fill(const SDL_FRect& r, SDL_Color c, SDL_BlendMode blend);
    // Vertex colours only; a texture's own colour and alpha mods do not apply.
    void Geometry(SDL_Texture* t, const SDL_Vertex* v, int vertexCount, const int* idx,
                  int indexCount, SDL_BlendMode blend);

    // Drops commands whose every pixel a later opaque command covers.
    void DropHidden();
    const std::vector<DrawCommand>& commands() const { return commands_; }
    const SDL_Rect& output() const { return output_; }
    // Runs commands [first, last) with their clips; leaves the clip at the whole output.
    // Pictures drawn at another size than their own come from `copies` where it has them.
    void Run(SDL_Renderer* r, size_t first, size_t last, ScaledCopies* copies = nullptr) const;
    void Run(SDL_Renderer* r, const std::vector<size_t>& which,
             ScaledCopies* copies = nullptr) const;
    // Runs those of `which` that touch `within`, clipped to it as well as to their own clips.
    void RunWithin(SDL_Renderer* r, const std::vector<size_t>& which, const SDL_Rect& within,
                   ScaledCopies* copies = nullptr) const;
    // Whether `c` drawn with a smaller clip gives its unclipped pixels within that clip: true of
    // fills and pictures drawn one to one; a stretched one SDL stretches part by part when cut.
    bool CutsExactly(const DrawCommand& c, const ScaledCopies* copies) const;
    size_t dropped() const { return dropped_; }
    // Whether the commands are those whose keys `keys` holds, in order.
    bool SameAs(const std::vector<uint64_t>& keys) const;
    void KeysInto(std::vector<uint64_t>& keys) const;

  private:
    void Add(DrawCommand c, const SDL_FRect& touched);
    void RunOne(SDL_Renderer* r, const DrawCommand& c, SDL_Rect& clip, ScaledCopies* copies) const;
    void DrawOne(SDL_Renderer* r, const DrawCommand& c, ScaledCopies* copies) const;
    SDL_Rect output_{};
    SDL_Rect clip_{};
    std::vector<DrawCommand> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    size_t dropped_ = 0;
};

}  // namespace sdl
