#include "platform/sdl/SdlDrawListScaled.h"

#include <algorithm>
#include <array>

#include "platform/sdl/SdlDrawWindow.h"

namespace sdl {
namespace {

// Four bytes a pixel, drawn by the software renderer without conversion.
bool Stretchable(Uint32 format) {
    switch (format) {
        case SDL_PIXELFORMAT_ARGB8888:
        case SDL_PIXELFORMAT_ABGR8888:
        case SDL_PIXELFORMAT_RGBA8888:
        case SDL_PIXELFORMAT_BGRA8888:
        case SDL_PIXELFORMAT_RGB888:
        case SDL_PIXELFORMAT_BGR888:
            return true;
        default:
            return false;
    }
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// Pictures of at most this many pixels are looked at for being of one colour.
constexpr int smallPicture = 64;

// Whether a copy of one colour can be filled instead: SDL's blended fill and its blended copy of a
// tinted or faded picture round alike. An untinted one goes to blitters that round otherwise.
bool FillsAlike(const DrawCommand& c) {
    const SDL_Color& m = c.color;
    return c.blend == SDL_BLENDMODE_BLEND && (m.r & m.g & m.b & m.a) != 255;
}

// The render target's pixels, for the window's own blends, which take ARGB8888 only.
Surface ReadBack(SDL_Renderer* r, Uint32 format, int w, int h) {
    if (format != SDL_PIXELFORMAT_ARGB8888) return nullptr;
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    if (s && SDL_RenderReadPixels(r, nullptr, format, s->pixels, s->pitch) != 0) s.reset();
    return s;
}

}  // namespace

// The copy that stands for `c`, where drawing it one to one gives SDL's own pixels: a stretched
// copy whose whole pixels lie inside its clip (SDL stretches the whole, into a surface of its own
// unless it is plain and of the output's format), or reach past the output's edge (SDL stretches
// the whole and crops it). One cut by its clip inside the output is stretched part by part: SDL
// draws that itself.
bool ScaledCopies::KeyFor(const DrawList& list, const DrawCommand& c, Key& key, SDL_Rect& src,
                          SDL_Rect& dest) {
    bool copy = c.kind == DrawCommand::Kind::copy ||
                (c.kind == DrawCommand::Kind::copyEx && c.flip == SDL_FLIP_NONE);
    if (!copy || !c.texture) return false;
    // A picture drawn into (a target) may change after its copy is made.
    Uint32 format = 0;
    int access = 0, w = 0, h = 0;
    SDL_ScaleMode mode = SDL_ScaleModeNearest;
    if (SDL_QueryTexture(c.texture, &format, &access, &w, &h) != 0 || !Stretchable(format) ||
        access != SDL_TEXTUREACCESS_STATIC || SDL_GetTextureScaleMode(c.texture, &mode) != 0 ||
        mode == SDL_ScaleModeNearest)
        return false;
    src = {0, 0, w, h};
    if (c.kind == DrawCommand::Kind::copy && c.hasSrc && !SDL_IntersectRect(&c.src, &src, &src))
        return false;
    // As the software renderer takes the rect it is asked to fill.
    dest = {int(c.dest.x), int(c.dest.y), int(c.dest.w), int(c.dest.h)};
    if (dest.w <= 0 || dest.h <= 0 || dest.w > 0xffff || dest.h > 0xffff) return false;
    if (dest.w == src.w && dest.h == src.h) return false;
    const SDL_Rect& out = list.output();
    SDL_Rect whole{0, 0, out.w, out.h};
    if (Contains(whole, dest)) {
        SDL_Rect clip{};
        if (!SDL_IntersectRect(&c.clip, &whole, &clip) || !Contains(clip, dest)) return false;
    }
    key = {TextureStamp(c.texture), src.x, src.y, src.w, src.h, dest.w, dest.h};
    return true;
}

// Only a whole small picture is looked at.
bool ScaledCopies::MayBeOneColour(const DrawCommand& c, const Key& key) {
    const auto& [stamp, x, y, w, h, dw, dh] = key;
    int tw = 0, th = 0;
    SDL_QueryTexture(c.texture, nullptr, nullptr, &tw, &th);
    return x == 0 && y == 0 && w == tw && h == th && w * h <= smallPicture;
}

const ScaledCopies::OneColour* ScaledCopies::ColourOf(SDL_Renderer* r, const DrawCommand& c,
                                                      const Key& key) {
    if (!MayBeOneColour(c, key)) return nullptr;
    const auto& [stamp, x, y, w, h, dw, dh] = key;
    if (auto it = colours_.find(stamp); it != colours_.end()) {
        it->second.used = frame_;
        return &it->second;
    }
    if (!r) return nullptr;
    OneColour& one = colours_[stamp];
    one.used = frame_;
    Texture probe(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (!probe || SDL_SetRenderTarget(r, probe.get()) != 0) return &one;
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    std::array<Uint32, smallPicture> px{};
    bool read = SDL_RenderCopy(r, c.texture, nullptr, nullptr) == 0 &&
                SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) == 0;
    SDL_SetRenderTarget(r, target);
    if (read && std::all_of(px.begin(), px.begin() + w * h, [&](Uint32 p) { return p == px[0]; }))
        one.colour =
            SDL_Color{Uint8(px[0] >> 16), Uint8(px[0] >> 8), Uint8(px[0]), Uint8(px[0] >> 24)};
    return &one;
}

void ScaledCopies::Make(SDL_Renderer* r, const DrawList& list, const DrawCommand& c, For use) {
    Key key;
    SDL_Rect src, dest;
    if (!KeyFor(list, c, key, src, dest)) return;
    if (FillsAlike(c))
        if (const OneColour* one = ColourOf(r, c, key); one && one->colour) return;
    if (auto it = copies_.find(key); it != copies_.end()) {
        it->second.used = frame_;
        it->second.layered = it->second.layered || use == For::layer;
        return;
    }
    if (use == For::drawing) {
        auto [it, first] = asked_.try_emplace(key, frame_);
        if (first || it->second + 1 < frame_) {
            it->second = frame_;
            return;
        }
    }
    asked_.erase(key);
    Uint32 format = 0;
    SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr);
    Texture t(SDL_CreateTexture(r, format, SDL_TEXTUREACCESS_TARGET, dest.w, dest.h));
    if (!t) return;
    SDL_Texture* target = SDL_GetRenderTarget(r);
    if (SDL_SetRenderTarget(r, t.get()) != 0) return;
    // Plain and of one format, SDL stretches straight into the copy with the stretch it runs
    // into its own surface before blending.
    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(c.texture, 255);
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
    bool drawn = SDL_RenderCopy(r, c.texture, &src, nullptr) == 0;
    Surface pixels = drawn ? ReadBack(r, format, dest.w, dest.h) : nullptr;
    SDL_SetRenderTarget(r, target);
    if (!drawn) return;
    copies_[key] = {std::move(t), std::move(pixels), frame_, use == For::layer};
    ++made_;
}

void ScaledCopies::Prepare(SDL_Renderer* r, const DrawList& list, size_t first, size_t last) {
    const auto& cs = list.commands();
    for (size_t i = first; i < last && i < cs.size(); ++i) Make(r, list, cs[i], For::drawing);
}

void ScaledCopies::Prepare(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which,
                           For use) {
    for (size_t i : which) Make(r, list, list.commands()[i], use);
}

void ScaledCopies::ReleaseLayered() {
    for (auto& [key, copy] : copies_) copy.layered = false;
}

bool ScaledCopies::Draw(SDL_Renderer* r, const DrawList& list, const DrawCommand& c) {
    Key key;
    SDL_Rect src, dest;
    if (!KeyFor(list, c, key, src, dest)) return false;
    SDL_FRect at{float(dest.x), float(dest.y), float(dest.w), float(dest.h)};
    if (FillsAlike(c))
        if (const OneColour* one = ColourOf(nullptr, c, key); one && one->colour) {
            // As SDL tints and fades the picture's pixel before it blends it.
            const SDL_Color& u = *one->colour;
            SDL_Color tinted{Uint8(u.r * c.color.r / 255), Uint8(u.g * c.color.g / 255),
                             Uint8(u.b * c.color.b / 255), Uint8(u.a * c.color.a / 255)};
            if (FillOnWindow(r, at, tinted, c.blend)) return true;
            SDL_SetRenderDrawBlendMode(r, c.blend);
            SDL_SetRenderDrawColor(r, tinted.r, tinted.g, tinted.b, tinted.a);
            SDL_RenderFillRectF(r, &at);
            return true;
        }
    auto it = copies_.find(key);
    if (it == copies_.end()) return false;
    it->second.used = frame_;
    if (const Surface& pixels = it->second.pixels;
        pixels && CopyOnWindow(r, *pixels, {dest.x, dest.y}, c.color, c.blend))
        return true;
    SDL_Texture* t = it->second.texture.get();
    SDL_SetTextureColorMod(t, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(t, c.color.a);
    SDL_SetTextureBlendMode(t, c.blend);
    SDL_RenderCopyF(r, t, nullptr, &at);
    return true;
}

bool ScaledCopies::DrawsOneToOne(const DrawList& list, const DrawCommand& c) const {
    Key key;
    SDL_Rect src, dest;
    if (!KeyFor(list, c, key, src, dest)) return false;
    if (copies_.contains(key)) return true;
    auto it = colours_.find(std::get<0>(key));
    return FillsAlike(c) && MayBeOneColour(c, key) && it != colours_.end() && it->second.colour;
}

void ScaledCopies::EndFrame() {
    auto old = [&](const auto& item) { return item.second.used + keepFrames < frame_; };
    std::erase_if(copies_, [&](const auto& item) { return !item.second.layered && old(item); });
    std::erase_if(asked_, [&](const auto& item) { return item.second + keepFrames < frame_; });
    std::erase_if(colours_, old);
    ++frame_;
}

}  // namespace sdl
