#include "platform/sdl/SdlTextures.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"

namespace sdl {

// The decoded picture is kept from the opaque test until a texture is made from it, or to the
// next frame at most.
SDL_Surface* TextureCache::Decode(Entry& e, const std::string& key) {
    if (e.decoded || e.failed) return e.decoded.get();
    DecodedPicture picture = decoder_.Take(key);
    e.decoded = std::move(picture.pixels);
    e.fitted = std::move(picture.fitted);
    if (!e.decoded) {
        e.failed = true;
        Debug::LogWarning("cannot load picture " + key + ": " + picture.error);
        return nullptr;
    }
    NoteHeld();
    if (!e.opaqueKnown) e.opaque = picture.opaque;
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
    NoteHeld();
    e.decoded.reset();
    e.fitted.reset();
    if (!e.texture) {
        e.failed = true;
        Debug::LogWarning("cannot make a texture of " + key + ": " + SDL_GetError());
        return e;
    }
    SDL_SetTextureBlendMode(e.texture.get(), SDL_BLENDMODE_BLEND);
    return e;
}

void TextureCache::Prefetch(const std::string& file) {
    if (!byFile_.contains(file)) decoder_.Prefetch(file);
}

// A picture held only as a copy smaller than the window (a backdrop shown as a thumbnail) is
// decoded again too: the next scene may show it larger, and would decode it on its first frame.
void TextureCache::PrefetchAhead(const std::string& file) {
    auto it = byFile_.find(file);
    if (it != byFile_.end()) {
        const Entry& e = it->second;
        bool coversWindow = e.sized && e.sizedW + 1 >= outputW_ && e.sizedH + 1 >= outputH_;
        if (e.texture || e.decoded || e.failed || coversWindow) return;
    }
    decoder_.PrefetchAhead(file);
}

SDL_Texture* TextureCache::Get(const std::filesystem::path& file) {
    Entry& e = Load(file.string());
    e.fullDrawn = frame_;
    return e.texture.get();
}

bool TextureCache::IsOpaque(const std::filesystem::path& file) {
    std::string key = file.string();
    Entry& e = byFile_[key];
    if (!e.opaqueKnown && !e.failed) Decode(e, key);
    return e.opaque;
}

// Scaled on the CPU from the decoded file, so the full size never becomes a texture: only the copy
// is uploaded, and the decoded pixels go at once.
SDL_Texture* TextureCache::MakeCopy(Entry& e, const std::string& key, float scale) {
    SDL_Surface* s = Decode(e, key);
    if (!s) return nullptr;
    int w = std::max(1, int(std::lround(float(s->w) * scale)));
    int h = std::max(1, int(std::lround(float(s->h) * scale)));
    Surface small = e.fitted && e.fitted->w == w && e.fitted->h == h ? std::move(e.fitted)
                                                                     : ScaledCopy(s, w, h);
    if (!small) return Load(key).texture.get();
    // Held beside the full size, wherever it was scaled.
    peakBytes_ = std::max(peakBytes_, heldBytes() + size_t(small->pitch) * size_t(small->h));
    // The full size goes before the texture is made, so that no more than two sizes are held.
    e.decoded.reset();
    e.fitted.reset();
    Texture copy(SDL_CreateTextureFromSurface(renderer_, small.get()));
    if (!copy) return Load(key).texture.get();
    SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
    // The old copy may be named by this frame's drawing, which runs after all of it is planned.
    if (e.sized) retired_.push_back(std::move(e.sized));
    e.sized = std::move(copy);
    e.sizedW = w;
    e.sizedH = h;
    NoteHeld();
    return e.sized.get();
}

namespace {

// Smaller pictures are drawn as they are: they are shown at changing sizes (tiles growing in),
// where a copy would be made again on every frame, and hold little.
constexpr double copyFrom = double(largePicture);
// A copy with more than this many pixels per side for each one drawn is made again smaller.
constexpr float slack = 2;
// A new copy leaves room for a panel that opens from its starting scale, within what the window can
// show, so that it is made once at the panel's full size.
constexpr float headroom = 1 / PanelTransition::startScale;

bool WorthACopy(int pixelW, int pixelH, float w, float h) {
    double picture = double(pixelW) * pixelH;
    return picture >= copyFrom && double(w) * h * 2 <= picture && w >= 1 && h >= 1;
}

}  // namespace

SDL_Texture* TextureCache::ForSize(const std::filesystem::path& file, int pixelW, int pixelH,
                                   float w, float h) {
    if (!WorthACopy(pixelW, pixelH, w, h)) return Get(file);
    std::string key = file.string();
    Entry& e = byFile_[key];
    if (e.failed) return nullptr;
    const float pw = float(pixelW), ph = float(pixelH);
    float need = std::max(w / pw, h / ph);
    // The scale at which the picture covers the whole window: no copy needs more, unless asked.
    float window = std::max(float(outputW_) / pw, float(outputH_) / ph);
    e.scaleNow = std::max(e.scaleNow, need);
    // Shown at two sizes at once (a picture and its thumbnail), the larger one sets the copy; what
    // the last frame asked beyond the window no longer counts once the window has shrunk.
    float want = std::max(e.scaleNow, e.scaleBefore);
    if (window > 0) want = std::min(want, std::max(window, e.scaleNow));
    if (e.sized) {
        float cw = float(e.sizedW), ch = float(e.sizedH);
        bool enough = cw + 1 >= pw * need && ch + 1 >= ph * need;
        bool tooMuch =
            cw > pw * want * slack + 1 || (want <= window * 1.1f && cw > pw * window * 1.1f + 1);
        if (enough && !tooMuch) return e.sized.get();
    }
    float scale = std::min(1.f, std::max(want, std::min(want * headroom, window)));
    return MakeCopy(e, key, scale);
}

void TextureCache::BeginFrame(int outputW, int outputH) {
    ++frame_;
    outputW_ = outputW;
    outputH_ = outputH;
    for (auto& [file, e] : byFile_) {
        e.decoded.reset();
        e.fitted.reset();
        if (e.sized && e.texture && e.fullDrawn + 1 < frame_) e.texture.reset();
        e.scaleBefore = e.scaleNow;
        e.scaleNow = 0;
    }
}

void TextureCache::KeepOnly(const std::unordered_set<std::string>& files) {
    std::erase_if(byFile_, [&](const auto& item) { return !files.contains(item.first); });
}

size_t TextureCache::heldBytes() const {
    auto bytes = [](SDL_Texture* t) {
        int w = 0, h = 0;
        return t && SDL_QueryTexture(t, nullptr, nullptr, &w, &h) == 0 ? size_t(w) * size_t(h) * 4
                                                                       : 0;
    };
    size_t total = 0;
    for (const auto& [file, e] : byFile_) {
        total += bytes(e.texture.get()) + bytes(e.sized.get());
        for (const Surface& s : {std::cref(e.decoded), std::cref(e.fitted)})
            if (s) total += size_t(s->pitch) * size_t(s->h);
    }
    return total + decoder_.heldBytes();
}

void TextureCache::NoteHeld() { peakBytes_ = std::max(peakBytes_, heldBytes()); }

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

namespace {

void NamedBy(const GameObject& o, Named by, std::unordered_set<std::string>& out) {
    if (by == Named::byShown && (!o.activeSelf() || o.destroyPending())) return;
    auto add = [&](const auto* resource) {
        if (resource) out.insert(resource->file.string());
    };
    for (const auto& c : o.components()) {
        if (by == Named::byShown && !c->enabled()) continue;
        if (auto* s = dynamic_cast<const SpriteRenderer*>(c.get()))
            add(s->sprite());
        else if (auto* i = dynamic_cast<const Image*>(c.get()))
            add(i->sprite);
        else if (auto* r = dynamic_cast<const RawImage*>(c.get()))
            add(r->texture);
        else if (auto* p = dynamic_cast<const ParticleEffect*>(c.get()))
            add(p->sprite);
        else if (auto* l = dynamic_cast<const LineRenderer*>(c.get()); l && l->material)
            add(l->material->texture);
    }
    for (size_t i = 0; i < o.childCount(); ++i) NamedBy(*o.GetChild(i), by, out);
}

}  // namespace

std::unordered_set<std::string> PicturesNamed(const World& world, Named by) {
    std::unordered_set<std::string> out;
    for (const auto& root : world.roots()) NamedBy(*root, by, out);
    return out;
}

void TextureCache::Clear() {
    byFile_.clear();
    dot_.reset();
}

}  // namespace sdl
