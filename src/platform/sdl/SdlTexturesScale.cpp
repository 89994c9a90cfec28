#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "platform/sdl/SdlTextures.h"

namespace sdl {
namespace {

// The rows of a picture in ARGB8888, widened one at a time as the scaling reaches them; the two
// last asked for are kept, as bilinear scaling reads rows in pairs going down.
class WideRows {
  public:
    // Palette pictures of a byte a pixel and pictures without a palette; a colour key would have
    // to become alpha, which only a whole conversion does.
    static bool Handles(SDL_Surface* s) {
        const SDL_PixelFormat* f = s->format;
        if (SDL_HasColorKey(s) || SDL_ISPIXELFORMAT_FOURCC(f->format)) return false;
        return f->palette ? f->BitsPerPixel == 8 : f->BytesPerPixel >= 2;
    }
    explicit WideRows(SDL_Surface* s) : s_(s) {
        for (Row& r : rows_) r.px.resize(size_t(s->w));
        if (const SDL_Palette* p = s->format->palette)
            for (int i = 0; i < p->ncolors && i < 256; ++i) {
                const SDL_Color& c = p->colors[i];
                palette_[size_t(i)] =
                    Uint32(c.a) << 24 | Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
            }
    }
    const Uint32* At(int y) {
        for (Row& r : rows_)
            if (r.y == y) return r.px.data();
        Row& r = rows_[0].y < rows_[1].y ? rows_[0] : rows_[1];
        Widen(y, r.px.data());
        r.y = y;
        return r.px.data();
    }

  private:
    void Widen(int y, Uint32* out) const {
        const auto* row = static_cast<const Uint8*>(s_->pixels) + size_t(y) * size_t(s_->pitch);
        if (s_->format->palette) {
            for (int x = 0; x < s_->w; ++x) out[x] = palette_[row[x]];
            return;
        }
        if (SDL_ConvertPixels(s_->w, 1, s_->format->format, row, s_->pitch,
                              SDL_PIXELFORMAT_ARGB8888, out, s_->w * 4) != 0)
            std::fill(out, out + s_->w, 0u);
    }
    struct Row {
        int y = -1;
        std::vector<Uint32> px;
    };
    SDL_Surface* s_;
    std::array<Row, 2> rows_;
    std::array<Uint32, 256> palette_{};
};

// Each of the four channels of a and b mixed, b by f/256.
Uint32 Mix(Uint32 a, Uint32 b, Uint32 f) {
    Uint32 rb = (((a & 0x00ff00ffu) * (256 - f) + (b & 0x00ff00ffu) * f) >> 8) & 0x00ff00ffu;
    Uint32 ag = (((a >> 8) & 0x00ff00ffu) * (256 - f) + ((b >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

// Where an output pixel's centre falls among the picture's: the pixel before it, the one after
// and the share of the latter, in 256ths.
struct Tap {
    int lo, hi;
    Uint32 f;
};
std::vector<Tap> Taps(int from, int to) {
    std::vector<Tap> taps(static_cast<size_t>(to));
    for (int i = 0; i < to; ++i) {
        float at =
            std::clamp((float(i) + 0.5f) * float(from) / float(to) - 0.5f, 0.f, float(from - 1));
        int lo = int(at);
        taps[size_t(i)] = {lo, std::min(lo + 1, from - 1), Uint32((at - float(lo)) * 256.f)};
    }
    return taps;
}

Surface Bilinear(SDL_Surface* s, int w, int h) {
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!out) return nullptr;
    WideRows rows(s);
    std::vector<Tap> across = Taps(s->w, w), down = Taps(s->h, h);
    for (int y = 0; y < h; ++y) {
        const Tap& t = down[size_t(y)];
        const Uint32* upper = rows.At(t.lo);
        const Uint32* lower = rows.At(t.hi);
        auto* px = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) +
                                             size_t(y) * size_t(out->pitch));
        for (int x = 0; x < w; ++x) {
            const Tap& a = across[size_t(x)];
            px[x] =
                Mix(Mix(upper[a.lo], upper[a.hi], a.f), Mix(lower[a.lo], lower[a.hi], a.f), t.f);
        }
    }
    return out;
}

}  // namespace

Surface ScaledCopy(SDL_Surface* picture, int w, int h) {
    if (picture->format->BytesPerPixel != 4 && WideRows::Handles(picture))
        return Bilinear(picture, w, h);
    Surface converted;
    if (picture->format->BytesPerPixel != 4) {
        converted.reset(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_ARGB8888, 0));
        if (!converted) return nullptr;
        picture = converted.get();
    }
    Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, picture->format->format));
    if (!out || SDL_SoftStretchLinear(picture, nullptr, out.get(), nullptr) != 0) return nullptr;
    return out;
}

}  // namespace sdl
