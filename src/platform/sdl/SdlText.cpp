#include "platform/sdl/SdlText.h"

#include <algorithm>
#include <sstream>

#include "engine/Log.h"
#include "engine/ui/LineBreak.h"
#include "platform/sdl/SdlFiles.h"
#include "platform/sdl/SdlFontLookup.h"

namespace sdl {
namespace {

// Two requests share a texture only if everything that changes the pixels is equal. The text comes
// last, after a control character, so digits or semicolons in it cannot be mistaken for style
// fields.
std::string KeyOf(const std::string& text, const TextStyle& s) {
    std::ostringstream k;
    auto rgba = [&](SDL_Color c) {
        k << int(c.r) << ',' << int(c.g) << ',' << int(c.b) << ',' << int(c.a) << ';';
    };
    k << s.pixelSize << ';' << int(s.outline) << ';' << int(s.weight) << ';' << s.wrapWidth << ';'
      << s.align << ';' << TextRenderer::OutlineOf(s) << ';';
    rgba(s.color);
    // Without an outline its colour changes no pixel, so styles differing only there share one
    // entry.
    if (s.outline == Outline::outlined) rgba(s.outlineColor);
    k << '\x1f' << text;
    return k.str();
}

}  // namespace

TextRenderer::TextRenderer(SDL_Renderer* renderer, std::optional<FontFile> font)
    : renderer_(renderer), font_(std::move(font)) {}

// One face of the font serves every size, weight and outline, set on it as asked: each open face
// of a CJK font holds megabytes, and the rendered lines are cached, so changes are rare.
TTF_Font* TextRenderer::FontFor(int pixelSize, int outline, Weight weight) {
    // A failed opening is remembered, so a missing font is not searched for and logged again with
    // every label. Adopt can still supply a face afterwards.
    if (!face_ && !faceFailed_) {
        face_ = OpenFace(*font_, pixelSize);
        if (!face_) face_ = OpenSystemFontInstead(pixelSize);
        faceFailed_ = !face_;
        faceSize_ = pixelSize;
    }
    if (!face_) return nullptr;
    TTF_Font* f = face_.get();
    // faceSize_ changes only when the library accepts the size; after a refusal the text is not
    // drawn, rather than drawn at the old size.
    if (faceSize_ != pixelSize && TTF_SetFontSize(f, pixelSize) == 0) faceSize_ = pixelSize;
    if (faceSize_ != pixelSize) return nullptr;
    int style = weight == Weight::bold ? TTF_STYLE_BOLD : TTF_STYLE_NORMAL;
    if (TTF_GetFontStyle(f) != style) TTF_SetFontStyle(f, style);
    if (TTF_GetFontOutline(f) != outline) TTF_SetFontOutline(f, outline);
    return f;
}

// A named font file that is damaged gives way to the system's font: a game without any text
// cannot be played.
Font TextRenderer::OpenSystemFontInstead(int pixelSize) {
    // The error text is taken now, since opening the second font may overwrite it.
    std::string failed = "cannot open font " + font_->file.string() + ": " + TTF_GetError();
    std::optional<FontFile> system = FindChineseFont();
    // Trying the same file again would only fail again.
    if (!system || system->file == font_->file) {
        Debug::LogWarning(failed);
        return nullptr;
    }
    Font face = OpenFace(*system, pixelSize);
    if (!face) {
        Debug::LogWarning(failed + "; nor the system font " + system->file.string() + ": " +
                          TTF_GetError());
        return nullptr;
    }
    Debug::LogWarning(failed + "; using the system font " + system->file.string());
    font_ = std::move(system);
    return face;
}

Font TextRenderer::OpenFace(const FontFile& font, int pixelSize) {
    // FreeType reads the glyphs from the stream as they are first drawn: the face closes it.
    RWops file = OpenFile(font.file);
    if (!file) return nullptr;
    return Font(TTF_OpenFontIndexRW(file.release(), 1, pixelSize, font.faceIndex));
}

void TextRenderer::Adopt(Font face, int pixelSize) {
    // A face already opened here stays, and the one handed over is closed when the parameter goes
    // out of scope.
    if (!ok() || face_ || !face) return;
    face_ = std::move(face);
    faceSize_ = pixelSize;
}

int TextRenderer::MeasureWidth(const std::string& text, int pixelSize, Weight weight) {
    if (!ok()) return 0;
    TTF_Font* f = FontFor(pixelSize, 0, weight);
    if (!f) return 0;
    int widest = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, line.c_str(), &w, &h) == 0) widest = std::max(widest, w);
    }
    return widest;
}

// The outline is the same text drawn with a widened font underneath, offset by its width.
Surface TextRenderer::RenderSurface(const std::string& text, const TextStyle& s) {
    TTF_Font* fill = FontFor(s.pixelSize, 0, s.weight);
    if (!fill) return nullptr;
    TTF_SetFontWrappedAlign(fill, s.align);
    Surface front(TTF_RenderUTF8_Blended_Wrapped(fill, text.c_str(), s.color, Uint32(s.wrapWidth)));
    if (!front || s.outline == Outline::none) return front;
    int o = OutlineOf(s);
    // This sets the outline on the same face that `fill` points to, so the front has to be
    // rendered before this call.
    TTF_Font* wide = FontFor(s.pixelSize, o, s.weight);
    if (!wide) return front;
    TTF_SetFontWrappedAlign(wide, s.align);
    // Outlined glyphs are wider by the outline on both sides, so the limit grows to keep the line
    // breaks alike: 200 pixels with an outline of 2 become 204. Zero must stay zero, or text meant
    // to break at newlines only would wrap at 4 pixels.
    Uint32 wrap = s.wrapWidth > 0 ? Uint32(s.wrapWidth + 2 * o) : 0;
    Surface back(TTF_RenderUTF8_Blended_Wrapped(wide, text.c_str(), s.outlineColor, wrap));
    if (!back) return front;
    SDL_Rect at{o, o, front->w, front->h};
    SDL_SetSurfaceBlendMode(front.get(), SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(front.get(), nullptr, back.get(), &at);
    return back;
}

std::optional<TextImage> TextRenderer::Render(const std::string& text, const TextStyle& style) {
    if (!ok() || text.empty() || style.pixelSize <= 0) return std::nullopt;
    std::string key = KeyOf(text, style);
    if (auto it = index_.find(key); it != index_.end()) {
        // Splicing moves the node without invalidating the iterator that index_ holds.
        entries_.splice(entries_.begin(), entries_, it->second);
        Entry& e = *it->second;
        e.lastUse = ++uses_;
        return TextImage{e.texture.get(), e.w, e.h, e.inset};
    }
    Surface surface = RenderSurface(text, style);
    if (!surface) return std::nullopt;
    Texture texture(SDL_CreateTextureFromSurface(renderer_, surface.get()));
    if (!texture) return std::nullopt;
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    int inset = style.outline == Outline::outlined ? OutlineOf(style) : 0;
    entries_.push_front(Entry{key, std::move(texture), surface->w, surface->h, inset, ++uses_});
    index_[key] = entries_.begin();
    while (entries_.size() > capacity) RetireLast();
    const Entry& e = entries_.front();
    return TextImage{e.texture.get(), e.w, e.h, e.inset};
}

void TextRenderer::RetireLast() {
    // The key lives in the entry, so the index is cleared before the entry goes.
    index_.erase(entries_.back().key);
    retired_.push_back(std::move(entries_.back().texture));
    entries_.pop_back();
}

// The list runs from the latest used to the earliest, so those not used since the mark are last.
void TextRenderer::DropUnusedSince(uint64_t mark) {
    while (!entries_.empty() && entries_.back().lastUse <= mark) RetireLast();
}

const std::vector<std::string>& TextRenderer::Lines(const std::string& text, int pixelSize,
                                                    Weight weight, int maxWidth) {
    std::string key = std::to_string(pixelSize) + ';' + std::to_string(int(weight)) + ';' +
                      std::to_string(maxWidth) + '\x1f' + text;
    if (auto it = lines_.find(key); it != lines_.end()) return it->second;
    // At 1024 texts everything is forgotten at once, which also ends the references returned
    // earlier; a caller must not hold one across another call.
    if (lines_.size() >= 4 * capacity) lines_.clear();
    TTF_Font* f = ok() ? FontFor(pixelSize, 0, weight) : nullptr;
    auto width = [f](std::string_view run) {
        int w = 0, h = 0;
        std::string s(run);
        return f && TTF_SizeUTF8(f, s.c_str(), &w, &h) == 0 ? float(w) : 0.f;
    };
    // With no font the limit becomes 0, so the text still breaks at its newlines.
    return lines_[key] = BreakLines(text, f ? float(maxWidth) : 0.f, width);
}

// Asked for every label on every drawn frame: kept, so the face is not set to each size in turn.
int TextRenderer::LineHeight(int pixelSize, Weight weight) {
    auto key = std::make_pair(pixelSize, weight);
    if (auto it = lineSkips_.find(key); it != lineSkips_.end()) return it->second;
    TTF_Font* f = ok() ? FontFor(pixelSize, 0, weight) : nullptr;
    if (!f) return pixelSize;
    return lineSkips_[key] = TTF_FontLineSkip(f);
}

}  // namespace sdl
