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
#include "platform/sdl/SdlDrawListScaled.h"

namespace sdl {

class LayerCache {
  public:
    // Frames a command must be seen unchanged before it joins the layer: what changes every few
    // frames (a running clock) stays out, so the layer is not redrawn for it.
    static constexpr int settleFrames = 10;

    // `format`: the pixel format of what the renderer draws into, so the layer blends the same.
    // `output`: whether what the renderer draws into keeps its pixels from one frame to the next
    // (the software renderer's window surface); then only what changed is copied from the layer.
    enum class Output { cleared, kept };
    // `stretched`: whether pictures drawn at another size than their own keep their stretched
    // pixels between frames (ScaledCopies: for the software renderer, which stretches on the CPU).
    enum class Stretched { eachDraw, kept };
    explicit LayerCache(uint32_t format = SDL_PIXELFORMAT_ARGB8888, Output output = Output::cleared,
                        Stretched stretched = Stretched::eachDraw)
        : format_(format), output_(output), stretched_(stretched) {}
    void Draw(SDL_Renderer* r, const DrawList& list);
    // The layer's pixels, or the textures its commands used, are gone.
    void Drop();
    // The output no longer shows the last frame drawn (the window was exposed or resized, or it
    // is to be read back): the next frame is drawn whole.
    void OutputLost() { shown_ = false; }

    struct Stats {
        size_t commands = 0;        // in the list
        size_t direct = 0;          // drawn straight to the output this frame
        size_t layered = 0;         // taken from the layer (drawn into it this frame or earlier)
        bool redrawn = false;       // the layer was drawn anew this frame
        size_t bakedPixels = 0;     // drawn into the layer this frame
        size_t restoredPixels = 0;  // copied from the layer to the output
    };
    const Stats& last() const { return stats_; }
    const ScaledCopies& copies() const { return copies_; }

  private:
    std::vector<size_t> Settled(const DrawList& list, const std::vector<int>& ages) const;
    bool StillHolds(const DrawList& list, std::vector<size_t>& rest) const;
    bool Bake(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which);
    void CopyLayer(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& rest,
                   bool whole);
    // Where the output kept the last frame: only the pixels that may differ from it are drawn.
    bool DrawChanged(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which,
                     bool fromLayer);
    bool Changed(const DrawList& list, std::vector<SDL_Rect>& damage) const;
    void GrowOverWhole(const DrawList& list, const std::vector<size_t>& which,
                       std::vector<SDL_Rect>& damage);
    void Remember(const DrawList& list);

    ScaledCopies* Copies() { return stretched_ == Stretched::kept ? &copies_ : nullptr; }

    uint32_t format_;
    Output output_;
    Stretched stretched_;
    ScaledCopies copies_;
    // What the output shows beyond the layer: the last frame's commands drawn on top of it.
    std::vector<SDL_Rect> drawnOver_;
    bool outputIsLayer_ = false;  // the output holds the layer's pixels under drawnOver_
    Texture layer_;
    int w_ = 0, h_ = 0;
    std::vector<uint64_t> baked_;  // keys of the commands in the layer, in order
    std::vector<SDL_Rect> bakedPixels_;  // the pixels each of them may have touched
    std::unordered_map<uint64_t, int> ages_;
    int sinceBake_ = 0;
    Stats stats_;
    // What the output shows: the last frame's commands and the pixels each may have touched.
    bool shown_ = false;
    SDL_Rect shownOutput_{};
    std::vector<uint64_t> shownKeys_;
    std::vector<SDL_Rect> shownPixels_;
};

}  // namespace sdl
