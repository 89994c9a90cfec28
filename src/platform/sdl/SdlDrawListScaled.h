#pragma once
// SDL's software renderer stretches a picture drawn at another size than its own into a surface
// made for that one draw (allocated, cleared, filled, freed), then blends it: every frame anew for
// a particle, a tile or a dim layer that only moves or fades. ScaledCopies keeps those stretched
// pixels between frames, made by the very same stretch, and draws them one to one, so the blend
// that follows is the one SDL would run and every pixel comes out the same. A small picture of one
// colour stretched and blended (a dim layer over the window) is filled instead: SDL's fill blends
// with the same arithmetic as its copy, without reading a stretched copy at all. On the window, a
// copy and a fill are blended by the game's own loops (SdlDrawWindow.h), with SDL's arithmetic,
// from the copy's pixels read back once.
#include <cstdint>
#include <map>
#include <optional>
#include <tuple>

#include "platform/sdl/SdlDrawList.h"

namespace sdl {

class ScaledCopies {
  public:
    // A copy stays while the last frame or this one drew it: a picture that only moves or fades
    // finds its copy, and the sizes a growing or opening one passes through do not pile up (a
    // panel opening from small would hold a copy of each of its pictures for every frame). A copy
    // is made only for a size the last frame drew too: one a growing picture passes through once
    // would be made, held and let go without ever being drawn again.
    static constexpr int keepFrames = 1;

    // Makes the copies the commands will need that are not kept yet. Run before any of them is
    // queued: making a copy switches the render target, which resets its clip. `layer`: the
    // commands go into the kept layer, which draws them again only now and then, where they
    // change: their copies are made at once (they have settled at their size) and kept until
    // ReleaseLayered, so that a redraw of part of the layer need not stretch them again, nor
    // widen to the whole of a stretched picture it cuts.
    enum class For { drawing, layer };
    void Prepare(SDL_Renderer* r, const DrawList& list, size_t first, size_t last);
    void Prepare(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which,
                 For use = For::drawing);
    // The layer is drawn anew (or given up): its copies go once no frame draws them.
    void ReleaseLayered();
    // Draws `c` from its kept copy, one to one at the whole pixels SDL would have stretched it to;
    // false (nothing drawn) when there is none and SDL must draw it itself.
    bool Draw(SDL_Renderer* r, const DrawList& list, const DrawCommand& c);
    // Whether Draw has a kept copy (or one colour) for `c`, after Prepare.
    bool DrawsOneToOne(const DrawList& list, const DrawCommand& c) const;
    // After each frame: copies not drawn for a while go.
    void EndFrame();
    void Clear() {
        copies_.clear();
        asked_.clear();
        colours_.clear();
    }
    size_t size() const { return copies_.size(); }
    size_t made() const { return made_; }  // copies made so far

  private:
    // Which picture, which part of it, at which size.
    using Key = std::tuple<uintptr_t, int, int, int, int, int, int>;
    struct Copy {
        Texture texture;
        Surface pixels;     // read back, for blending onto the window
        uint64_t used = 0;  // frame of the last draw
        bool layered = false;
    };
    struct OneColour {
        std::optional<SDL_Color> colour;  // none: more than one
        uint64_t used = 0;
    };
    static bool KeyFor(const DrawList& list, const DrawCommand& c, Key& key, SDL_Rect& src,
                       SDL_Rect& dest);
    void Make(SDL_Renderer* r, const DrawList& list, const DrawCommand& c, For use);
    static bool MayBeOneColour(const DrawCommand& c, const Key& key);
    // The one colour of a small picture's every pixel, looked at once per picture.
    const OneColour* ColourOf(SDL_Renderer* r, const DrawCommand& c, const Key& key);

    std::map<Key, Copy> copies_;
    std::map<Key, uint64_t> asked_;  // frame a stretch without a copy was last drawn
    std::map<uintptr_t, OneColour> colours_;
    uint64_t frame_ = 1;
    size_t made_ = 0;
};

}  // namespace sdl
