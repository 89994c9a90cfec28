#include "platform/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>

#include "platform/Log.h"

namespace sdl {

SDL_Texture* TextureCache::Get(const std::filesystem::path& file) {
    std::string key = file.string();
    if (auto it = byFile_.find(key); it != byFile_.end()) {
        it->second.used = true;
        return it->second.texture.get();
    }
    Texture t(IMG_LoadTexture(renderer_, key.c_str()));
    if (!t)
        Debug::LogWarning("cannot load picture " + key + ": " + IMG_GetError());
    else
        SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    // A failed file is remembered as null so it is not retried every frame.
    return byFile_.emplace(key, Entry{std::move(t)}).first->second.texture.get();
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
