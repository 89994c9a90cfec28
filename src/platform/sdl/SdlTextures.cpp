#include "platform/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace sdl {

namespace {

// Whether no pixel lets what is under it show through; in doubt, not.
bool AllOpaque(SDL_Surface* s) {
    const SDL_PixelFormat* f = s->format;
    if (SDL_HasColorKey(s)) return false;
    if (f->palette) {
        for (int i = 0; i < f->palette->ncolors; ++i)
            if (f->palette->colors[i].a != 0xff) return false;
        return true;
    }
    if (!f->Amask) return true;
    if (f->BytesPerPixel != 4) return false;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) +
                                                          size_t(y) * size_t(s->pitch));
        for (int x = 0; x < s->w; ++x)
            if ((row[x] & f->Amask) != f->Amask) return false;
    }
    return true;
}

}  // namespace

// The decoded picture is kept from the opaque test until a texture is made from it.
SDL_Surface* TextureCache::Decode(Entry& e, const std::string& key) {
    if (e.decoded || e.failed) return e.decoded.get();
    e.decoded.reset(IMG_Load(key.c_str()));
    if (!e.decoded) {
        e.failed = true;
        Debug::LogWarning("cannot load picture " + key + ": " + IMG_GetError());
        return nullptr;
    }
    if (!e.opaqueKnown) e.opaque = AllOpaque(e.decoded.get());
    e.opaqueKnown = true;
    return e.decoded.get();
}

// The full-size picture of a file, unless it is known to fail: a failed file is remembered so it
// is not retried every frame.
TextureCache::Entry& TextureCache::Load(const std::string& key) {
    Entry& e = byFile_[key];
    if (e.texture || e.failed) return e;
    SDL_Surface* s = Decode(e, key);
    if (!s) return e;
    e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s));
    e.decoded.reset();
    if (!e.texture) {
        e.failed = true;
        Debug::LogWarning("cannot make a texture of " + key + ": " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    return e;
}

SDL_Texture* TextureCache::Get(const std::filesystem::path& file) {
    Entry& e = Load(file.string());
    e.used = true;
    return e.texture.get();
}

bool TextureCache::IsOpaque(const std::filesystem::path& file) {
    std::string key = file.string();
    Entry& e = byFile_[key];
    if (!e.opaqueKnown && !e.failed) Decode(e, key);
    return e.opaque;
}

// Scaled on the CPU, so the full-size picture never becomes a texture: only the copy is uploaded.
SDL_Texture* TextureCache::Sized(const std::filesystem::path& file, int w, int h) {
    std::string key = file.string();
    Entry& e = byFile_[key];
    e.used = true;
    if (e.sized && e.sizedW == w && e.sizedH == h) return e.sized.get();
    SDL_Surface* s = Decode(e, key);
    if (!s) return nullptr;
    // Stretched in the decoded format when it has four bytes a pixel (a PNG with alpha), so the
    // full-size picture is not copied once more only to change its byte order.
    Surface converted;
    if (s->format->BytesPerPixel != 4) {
        converted.reset(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
        s = converted.get();
    }
    Surface small(s ? SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, s->format->format) : nullptr);
    if (!small || SDL_SoftStretchLinear(s, nullptr, small.get(), nullptr) != 0)
        return Load(key).texture.get();
    Texture copy(SDL_CreateTextureFromSurface(renderer_, small.get()));
    if (!copy) return Load(key).texture.get();
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    e.sized = std::move(copy);
    e.sizedW = w;
    e.sizedH = h;
    e.decoded.reset();
    e.texture.reset();
    return e.sized.get();
}

std::vector<TextureCache::Held> TextureCache::held() const {
    std::vector<Held> out;
    for (const auto& [file, e] : byFile_)
        for (SDL_Texture* t : {e.texture.get(), e.sized.get()}) {
            int w = 0, h = 0;
            if (t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0)
                out.push_back({file, w, h});
        }
    return out;
}

void TextureCache::DropSized() {
    for (auto& [file, e] : byFile_) {
        e.sized.reset();
        e.sizedW = e.sizedH = 0;
    }
}

SDL_Texture* TextureCache::SoftDot() {
    if (dot_) return dot_.get();
    constexpr int size = 64;
    Surface s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    auto* px = static_cast<Uint32*>(s->pixels);
    const float r = size / 2.f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x + 0.5f - r, y + 0.5f - r) / r;
            float a = std::clamp(1 - d, 0.f, 1.f);
            px[y * (s->pitch / 4) + x] = (Uint32(a * a * 255) << 24) | 0xffffff;
        }
    dot_.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    if (dot_) SDL_SetTextureBlendMode(dot_.get(), SDL_BLENDMODE_BLEND);
    return dot_.get();
}

void TextureCache::BeginUseCount() {
    for (auto& [file, entry] : byFile_) entry.used = false;
}

void TextureCache::EvictUnused() {
    std::erase_if(byFile_, [](const auto& item) { return !item.second.used; });
}

void TextureCache::Clear() {
    byFile_.clear();
    dot_.reset();
}

}  // namespace sdl
