#pragma once
// Most of a frame is what the last frames showed: the backdrop, the HUD, the tiles at rest. The
// commands that stayed the same for a while are drawn once into a picture kept between frames
// (the layer); a frame copies the layer and draws only the rest on top. A command joins the layer
// only if nothing drawn before it that is not in the layer touches its pixels, so drawing the layer
// first and the rest after gives the same pixels as drawing the list in order.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/SdlDrawList.h"

namespace sdl {

class LayerCache {
  public:
    // Frames a command must be seen unchanged before it joins the layer: what changes every few
    // frames (a running clock) stays out, so the layer is not redrawn for it.
    static constexpr int settleFrames = 10;

    // `format`: the pixel format of what the renderer draws into, so the layer blends the same.
    explicit LayerCache(uint32_t format = SDL_PIXELFORMAT_ARGB8888) : format_(format) {}
    void Draw(SDL_Renderer* r, const DrawList& list);
    // The layer's pixels, or the textures its commands used, are gone.
    void Drop();

    struct Stats {
        size_t commands = 0;   // in the list
        size_t direct = 0;     // drawn straight to the output this frame
        size_t layered = 0;    // taken from the layer (drawn into it this frame or earlier)
        bool redrawn = false;  // the layer was drawn anew this frame
    };
    const Stats& last() const { return stats_; }

  private:
    std::vector<size_t> Settled(const DrawList& list, const std::vector<int>& ages) const;
    bool StillHolds(const DrawList& list, std::vector<size_t>& rest) const;
    bool Bake(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which);
    void CopyLayer(SDL_Renderer* r, const DrawList& list);

    uint32_t format_;
    Texture layer_;
    int w_ = 0, h_ = 0;
    std::vector<uint64_t> baked_;  // keys of the commands in the layer, in order
    std::unordered_map<uint64_t, int> ages_;
    int sinceBake_ = 0;
    Stats stats_;
};

}  // namespace sdl
