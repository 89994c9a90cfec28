#pragma once
// UTF-8 text to textures, with the fonts and rendered lines cached.
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/sdl/SdlFontLookup.h"
#include "platform/sdl/SdlHandles.h"

namespace sdl {

enum class Outline { none, outlined };
enum class Weight { regular, bold };

struct TextStyle {
    int pixelSize = 16;
    SDL_Color color{255, 255, 255, 255};
    Outline outline = Outline::none;
    SDL_Color outlineColor{0, 0, 0, 255};
    int outlineWidth = 0;  // pixels; 0 picks one for the size
    Weight weight = Weight::regular;
    int wrapWidth = 0;  // pixels; 0 breaks at newlines only
    int align = TTF_WRAPPED_ALIGN_CENTER;
};

struct TextImage {
    SDL_Texture* texture = nullptr;  // owned by the cache; valid until ReleaseRetired
    int w = 0, h = 0;
    int inset = 0;  // the outline's width around the glyphs
};

class TextRenderer {
  public:
    static constexpr size_t capacity = 256;  // rendered strings kept

    TextRenderer(SDL_Renderer* renderer, std::optional<FontFile> font);
    bool ok() const { return font_.has_value(); }
    const std::optional<FontFile>& font() const { return font_; }
    // Width of the widest line, in pixels, without wrapping.
    int MeasureWidth(const std::string& text, int pixelSize, Weight weight);
    std::optional<TextImage> Render(const std::string& text, const TextStyle& style);
    // The text broken into lines no wider than `maxWidth` pixels (0: at newlines only), with
    // Chinese line-breaking rules; remembered, as labels are laid out on every drawn frame.
    const std::vector<std::string>& Lines(const std::string& text, int pixelSize, Weight weight,
                                          int maxWidth);
    int LineHeight(int pixelSize, Weight weight);
    static int OutlineWidth(int pixelSize) { return pixelSize >= 40 ? 3 : pixelSize >= 20 ? 2 : 1; }
    static int OutlineOf(const TextStyle& s) {
        return s.outlineWidth > 0 ? s.outlineWidth : OutlineWidth(s.pixelSize);
    }
    size_t cachedCount() const { return entries_.size(); }
    // A count that grows with every text drawn...
    uint64_t UseMark() const { return uses_; }
    // ...and the texts not drawn since a mark let go: a new scene keeps what its first frame
    // showed, and a panel that opens later renders its own.
    void DropUnusedSince(uint64_t mark);
    // Opening the font's face takes a few milliseconds; the first frame's is opened on another
    // thread while the renderer is made (nothing else may use the font library meanwhile)...
    static Font OpenFace(const FontFile& font, int pixelSize);
    // ...and handed over here, before the first label is drawn.
    void Adopt(Font face, int pixelSize);
    // Frees the textures let go since the last call: a frame's drawing, run after all of it is
    // planned, may still name them.
    void ReleaseRetired() { retired_.clear(); }

  private:
    TTF_Font* FontFor(int pixelSize, int outline, Weight weight);
    Font OpenSystemFontInstead(int pixelSize);
    Surface RenderSurface(const std::string& text, const TextStyle& style);

    struct Entry {
        std::string key;
        Texture texture;
        int w = 0, h = 0;
        int inset = 0;
        uint64_t lastUse = 0;
    };
    void RetireLast();
    SDL_Renderer* renderer_;
    std::optional<FontFile> font_;
    Font face_;
    int faceSize_ = 0;
    bool faceFailed_ = false;
    std::map<std::pair<int, Weight>, int> lineSkips_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Entry>::iterator> index_;
    std::vector<Texture> retired_;
    uint64_t uses_ = 0;
    std::unordered_map<std::string, std::vector<std::string>> lines_;
};

}  // namespace sdl
