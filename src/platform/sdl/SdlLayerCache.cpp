#include "platform/sdl/SdlLayerCache.h"

#include <algorithm>
#include <cmath>

namespace sdl {
namespace {

bool Touch(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool TouchesAny(const SDL_FRect& r, const std::vector<SDL_FRect>& others) {
    return std::any_of(others.begin(), others.end(),
                       [&](const SDL_FRect& o) { return Touch(r, o); });
}

// The layer must start from pixels of its own: its first command paints every one of them.
bool PaintsAll(const DrawCommand& c, const SDL_Rect& output) {
    return c.opaque && c.kind != DrawCommand::Kind::geometry && c.dest.x <= float(output.x) &&
           c.dest.y <= float(output.y) && c.dest.x + c.dest.w >= float(output.x + output.w) &&
           c.dest.y + c.dest.h >= float(output.y + output.h) && SDL_RectEquals(&c.clip, &output);
}

// Whole pixels around `r`, within the output.
SDL_Rect PixelsOf(const SDL_FRect& r, const SDL_Rect& out) {
    int x0 = std::max(out.x, int(std::floor(r.x))), y0 = std::max(out.y, int(std::floor(r.y)));
    int x1 = std::min(out.x + out.w, int(std::ceil(r.x + r.w)));
    int y1 = std::min(out.y + out.h, int(std::ceil(r.y + r.h)));
    return {x0, y0, x1 - x0, y1 - y0};
}

// Beyond this many rects, one copy of the whole layer is cheaper than many small ones.
constexpr size_t maxPieces = 48;

bool Meets(const SDL_Rect& a, const SDL_Rect& b) { return SDL_HasIntersection(&a, &b); }

bool Inside(const SDL_Rect& r, const SDL_Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
}

// Rects that overlap become the one rect around both, until none overlap: each pixel is then
// drawn once.
void MakeApart(std::vector<SDL_Rect>& rects) {
    std::erase_if(rects, [](const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; });
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t a = 0; a < rects.size() && !merged; ++a)
            for (size_t b = a + 1; b < rects.size() && !merged; ++b)
                if (Meets(rects[a], rects[b])) {
                    SDL_UnionRect(&rects[a], &rects[b], &rects[a]);
                    rects.erase(rects.begin() + long(b));
                    merged = true;
                }
    }
}

// The pixels where drawing commands `which` of `list` may give other pixels than drawing the
// commands `keys` (each touching `pixels`) did: where a command of either is not in the other.
// False when the commands both share are in another order.
bool Differences(const std::vector<uint64_t>& keys, const std::vector<SDL_Rect>& pixels,
                 const DrawList& list, const std::vector<size_t>& which,
                 std::vector<SDL_Rect>& damage) {
    const auto& cs = list.commands();
    std::unordered_map<uint64_t, int> before, now;
    for (uint64_t k : keys) ++before[k];
    for (size_t i : which) ++now[cs[i].key];
    std::vector<uint64_t> sharedNow, sharedBefore;
    for (size_t i : which)
        if (int& n = before[cs[i].key]; n > 0) {
            --n;
            sharedNow.push_back(cs[i].key);
        } else {
            damage.push_back(PixelsOf(cs[i].bounds, list.output()));
        }
    for (size_t j = 0; j < keys.size(); ++j)
        if (int& n = now[keys[j]]; n > 0) {
            --n;
            sharedBefore.push_back(keys[j]);
        } else {
            damage.push_back(pixels[j]);
        }
    return sharedNow == sharedBefore;
}

}  // namespace

void LayerCache::Drop() {
    shown_ = false;
    copies_.Clear();
    layer_.reset();
    outputIsLayer_ = false;
    drawnOver_.clear();
    baked_.clear();
    bakedPixels_.clear();
    ages_.clear();
    w_ = h_ = 0;
}

// The commands that have settled and that nothing unsettled before them touches.
std::vector<size_t> LayerCache::Settled(const DrawList& list, const std::vector<int>& ages) const {
    const auto& cs = list.commands();
    if (cs.empty() || ages[0] < settleFrames || !PaintsAll(cs[0], list.output())) return {};
    std::vector<size_t> settled;
    std::vector<SDL_FRect> moving;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (ages[i] >= settleFrames && !TouchesAny(cs[i].bounds, moving))
            settled.push_back(i);
        else
            moving.push_back(cs[i].bounds);
    }
    return settled;
}

// Whether the layer still shows exactly the commands it was drawn from, in this frame's order and
// untouched by anything drawn before them; `rest` gets the others.
bool LayerCache::StillHolds(const DrawList& list, std::vector<size_t>& rest) const {
    rest.clear();
    if (!layer_ || baked_.empty() || w_ != list.output().w || h_ != list.output().h) return false;
    const auto& cs = list.commands();
    std::vector<SDL_FRect> moving;
    size_t k = 0;
    for (size_t i = 0; i < cs.size(); ++i) {
        if (k < baked_.size() && cs[i].key == baked_[k] && !TouchesAny(cs[i].bounds, moving)) {
            ++k;
        } else {
            rest.push_back(i);
            moving.push_back(cs[i].bounds);
        }
    }
    return k == baked_.size();
}

// A layer of the same size is drawn again only where its commands changed: when a pair of tiles
// goes, the backdrop and the other tiles around it stay as they are.
bool LayerCache::Bake(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& which) {
    const SDL_Rect& out = list.output();
    if (ScaledCopies* copies = Copies()) {
        copies->ReleaseLayered();
        copies->Prepare(r, list, which, ScaledCopies::For::layer);
    }
    std::vector<SDL_Rect> damage;
    bool part = layer_ && w_ == out.w && h_ == out.h && !baked_.empty() &&
                Differences(baked_, bakedPixels_, list, which, damage);
    if (part) {
        GrowOverWhole(list, which, damage);
        part = damage.size() <= maxPieces;
    }
    if (!part && (!layer_ || w_ != out.w || h_ != out.h)) {
        layer_.reset(SDL_CreateTexture(r, format_, SDL_TEXTUREACCESS_TARGET, out.w, out.h));
        if (!layer_) {
            w_ = h_ = 0;
            return false;
        }
        SDL_SetTextureScaleMode(layer_.get(), SDL_ScaleModeNearest);
        w_ = out.w;
        h_ = out.h;
    }
    if (SDL_SetRenderTarget(r, layer_.get()) != 0) return false;
    if (part) {
        for (const SDL_Rect& d : damage) {
            list.RunWithin(r, which, d, Copies());
            stats_.bakedPixels += size_t(d.w) * size_t(d.h);
        }
    } else {
        list.Run(r, which, Copies());
        stats_.bakedPixels = size_t(out.w) * size_t(out.h);
    }
    SDL_SetRenderTarget(r, nullptr);
    baked_.clear();
    bakedPixels_.clear();
    for (size_t i : which) {
        baked_.push_back(list.commands()[i].key);
        bakedPixels_.push_back(PixelsOf(list.commands()[i].bounds, out));
    }
    sinceBake_ = 0;
    return true;
}

// Where the output keeps its pixels and still shows the layer, only what the last frame drew over
// it and what this frame will draw are copied again, at one pixel to one: exactly the same pixels.
void LayerCache::CopyLayer(SDL_Renderer* r, const DrawList& list, const std::vector<size_t>& rest,
                           bool whole) {
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    SDL_Rect out = list.output();
    std::vector<SDL_Rect> over;
    for (size_t i : rest) over.push_back(PixelsOf(list.commands()[i].bounds, out));
    if (whole || output_ == Output::cleared || !outputIsLayer_ ||
        over.size() + drawnOver_.size() > maxPieces) {
        SDL_RenderCopy(r, layer_.get(), nullptr, &out);
        stats_.restoredPixels = size_t(out.w) * size_t(out.h);
    } else {
        for (const std::vector<SDL_Rect>* rects : {&drawnOver_, &over})
            for (const SDL_Rect& p : *rects) {
                if (p.w <= 0 || p.h <= 0) continue;
                SDL_RenderCopy(r, layer_.get(), &p, &p);
                stats_.restoredPixels += size_t(p.w) * size_t(p.h);
            }
    }
    drawnOver_ = std::move(over);
    outputIsLayer_ = true;
}

void LayerCache::Draw(SDL_Renderer* r, const DrawList& list) {
    const auto& cs = list.commands();
    stats_ = {};
    stats_.commands = cs.size();
    std::vector<int> ages(cs.size());
    std::unordered_map<uint64_t, int> seen;
    for (size_t i = 0; i < cs.size(); ++i) {
        auto it = ages_.find(cs[i].key);
        ages[i] = it == ages_.end() ? 1 : it->second + 1;
        seen[cs[i].key] = ages[i];
    }
    ages_ = std::move(seen);
    ++sinceBake_;

    std::vector<size_t> rest;
    bool holds = StillHolds(list, rest);
    if (holds && sinceBake_ < settleFrames) {
        // Newly settled commands wait a while, so the layer is not redrawn for each one.
    } else {
        std::vector<size_t> settled = Settled(list, ages);
        std::vector<uint64_t> keys;
        for (size_t i : settled) keys.push_back(cs[i].key);
        if (!(holds && keys == baked_)) {
            holds = settled.size() >= 2 && Bake(r, list, settled);
            stats_.redrawn = holds;
            rest.clear();
            if (holds) {
                size_t k = 0;
                for (size_t i = 0; i < cs.size(); ++i)
                    if (k < settled.size() && settled[k] == i)
                        ++k;
                    else
                        rest.push_back(i);
            } else {
                baked_.clear();
                bakedPixels_.clear();
                copies_.ReleaseLayered();
            }
        }
    }
    if (!holds) {
        std::vector<size_t> all(cs.size());
        for (size_t i = 0; i < cs.size(); ++i) all[i] = i;
        stats_.direct = cs.size();
        if (!DrawChanged(r, list, all, false)) list.Run(r, 0, cs.size(), Copies());
        outputIsLayer_ = false;
    } else {
        stats_.direct = rest.size();
        stats_.layered = cs.size() - rest.size();
        if (DrawChanged(r, list, rest, true)) {
            outputIsLayer_ = false;
        } else {
            CopyLayer(r, list, rest, stats_.redrawn);
            list.Run(r, rest, Copies());
        }
    }
    Remember(list);
    copies_.EndFrame();
}

void LayerCache::Remember(const DrawList& list) {
    shown_ = output_ == Output::kept;
    shownOutput_ = list.output();
    shownKeys_.clear();
    shownPixels_.clear();
    for (const DrawCommand& c : list.commands()) {
        shownKeys_.push_back(c.key);
        shownPixels_.push_back(PixelsOf(c.bounds, list.output()));
    }
}

// The pixels that may differ from the frame on the output: where a command of either frame is
// not in the other.
bool LayerCache::Changed(const DrawList& list, std::vector<SDL_Rect>& damage) const {
    std::vector<size_t> all(list.commands().size());
    for (size_t i = 0; i < all.size(); ++i) all[i] = i;
    return Differences(shownKeys_, shownPixels_, list, all, damage);
}

// A command that a cut would change (a picture SDL stretches part by part, a shape) is drawn
// whole: every changed area it touches grows over all of it, and so on.
void LayerCache::GrowOverWhole(const DrawList& list, const std::vector<size_t>& which,
                               std::vector<SDL_Rect>& damage) {
    for (bool grown = true; grown;) {
        grown = false;
        MakeApart(damage);
        for (size_t i : which) {
            const DrawCommand& c = list.commands()[i];
            SDL_Rect whole = PixelsOf(c.bounds, list.output());
            bool touched = std::any_of(damage.begin(), damage.end(),
                                       [&](const SDL_Rect& d) { return Meets(whole, d); });
            bool within = std::any_of(damage.begin(), damage.end(),
                                      [&](const SDL_Rect& d) { return Inside(whole, d); });
            if (touched && !within && !list.CutsExactly(c, Copies())) {
                damage.push_back(whole);
                grown = true;
            }
        }
    }
}

// Outside the changed pixels the output already shows this frame; inside them the layer (or,
// without one, the first command, which paints every pixel) and the commands of `which` that
// touch them are drawn, cut to them.
bool LayerCache::DrawChanged(SDL_Renderer* r, const DrawList& list,
                             const std::vector<size_t>& which, bool fromLayer) {
    const auto& cs = list.commands();
    if (output_ != Output::kept || !shown_ || !SDL_RectEquals(&shownOutput_, &list.output()) ||
        cs.empty() || (!fromLayer && !PaintsAll(cs[0], list.output())))
        return false;
    std::vector<SDL_Rect> damage;
    if (!Changed(list, damage)) return false;
    if (ScaledCopies* copies = Copies()) copies->Prepare(r, list, which);
    GrowOverWhole(list, which, damage);
    if (damage.size() > maxPieces) return false;
    if (fromLayer) SDL_SetTextureBlendMode(layer_.get(), SDL_BLENDMODE_NONE);
    for (const SDL_Rect& d : damage) {
        if (fromLayer) {
            SDL_RenderSetClipRect(r, nullptr);
            SDL_RenderCopy(r, layer_.get(), &d, &d);
            stats_.restoredPixels += size_t(d.w) * size_t(d.h);
        }
        list.RunWithin(r, which, d, Copies());
    }
    return true;
}

}  // namespace sdl
