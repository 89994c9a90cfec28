#include "platform/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace sdl {

namespace {

bool AllOpaque(SDL_Surface* s) {
    if (!s->format->Amask) return true;
    Surface argb(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    if (!argb) return false;
    for (int y = 0; y < argb->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) +
                                                          size_t(y) * size_t(argb->pitch));
        for (int x = 0; x < argb->w; ++x)
            if ((row[x] >> 24) != 0xff) return false;
    }
    return true;
}

}  // namespace

// Loads the full-size picture of a file unless it is loaded or known to fail; a failed file is
// remembered so it is not retried every frame.
TextureCache::Entry& TextureCache::Load(const std::string& key) {
    Entry& e = byFile_[key];
    if (e.texture || e.failed) return e;
    Surface s(IMG_Load(key.c_str()));
    if (s) {
        e.opaque = AllOpaque(s.get());
        e.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
    }
    if (!e.texture) {
        e.failed = true;
        Debug::LogWarning("cannot load picture " + key + ": " + IMG_GetError());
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
    auto it = byFile_.find(file.string());
    return it != byFile_.end() ? it->second.opaque : Load(file.string()).opaque;
}

SDL_Texture* TextureCache::Sized(const std::filesystem::path& file, int w, int h) {
    std::string key = file.string();
    Entry& e = byFile_[key];
    e.used = true;
    if (e.sized && e.sizedW == w && e.sizedH == h) return e.sized.get();
    if (!Load(key).texture) return nullptr;
    Texture copy(
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (!copy) return e.texture.get();
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy.get());
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(e.texture.get(), 255, 255, 255);
    SDL_SetTextureAlphaMod(e.texture.get(), 255);
    SDL_RenderCopy(renderer_, e.texture.get(), nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    e.sized = std::move(copy);
    e.sizedW = w;
    e.sizedH = h;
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
