/*
 * Blends rows of 32-bit pixels in integer arithmetic, once as portable per-pixel functions and
 * once as SSE2 versions that take four pixels at a time. Each public function walks the rows, lets
 * the SSE2 helper do as many whole groups of four as fit, and finishes the rest of the row with
 * the per-pixel function. Both routes therefore have to give the same number for the same pixel,
 * or a seam would show where a row changes from one to the other. A change to the rounding in one
 * has to be made in the other.
 */
#include "platform/sdl/SdlDrawBlend.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace sdl {
namespace {

uint32_t Div255(uint32_t x) { return x / 255; }

uint32_t* Row(PixelRows p, int y) {
    // The pitch counts bytes, so the step is made on a byte pointer; widening y first keeps the
    // product from overflowing int.
    return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(p.pixels) +
                                       ptrdiff_t(y) * p.pitch);
}
const uint32_t* Row(ConstPixelRows p, int y) {
    return reinterpret_cast<const uint32_t*>(reinterpret_cast<const uint8_t*>(p.pixels) +
                                             ptrdiff_t(y) * p.pitch);
}

// SDL skips the premultiplication at full alpha and each modulation at 255; x * 255 / 255 == x, so
// doing them always gives the same numbers.
uint32_t TintedPixel(uint32_t s, uint32_t d, SDL_Color m) {
    // The fade scales the picture's own alpha first, and that product weighs both sides: alpha 128
    // with mod 128 gives 16384 / 255 = 64. A channel of 200 over 100, untinted, then becomes 50 +
    // 191 * 100 / 255 = 50 + 74 = 124.
    uint32_t a = Div255((s >> 24) * m.a);
    uint32_t out = 0;
    const uint8_t mods[3] = {m.b, m.g, m.r};
    for (int shift = 0, i = 0; shift <= 16; shift += 8, ++i) {
        uint32_t c = Div255(Div255(((s >> shift) & 0xff) * mods[i]) * a);
        uint32_t under = (d >> shift) & 0xff;
        // The first term is at most a and the second at most 255 - a, so the sum fits its byte and
        // cannot carry into the next channel.
        out |= (c + Div255((255 - a) * under)) << shift;
    }
    return out;
}

// SDL's MMX blend: each channel (s * a >> 8) + (d * (255 - a) >> 8), its alpha channel weighed
// by 255.
uint32_t PlainPixel(uint32_t s, uint32_t d) {
    uint32_t a = s >> 24;
    // The two ends need their own cases because the shift by 8 loses a little: at alpha 255 a
    // channel of 255 would come out as 255 * 255 >> 8 = 254, and at alpha 0 the pixel below would
    // darken the same way.
    if (a == 0) return d;
    if (a == 255) return s;
    uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        uint32_t weight = shift == 24 ? 255 : a;
        uint32_t c =
            ((((s >> shift) & 0xff) * weight) >> 8) + ((((d >> shift) & 0xff) * (255 - a)) >> 8);
        out |= std::min(c, 255u) << shift;
    }
    return out;
}

// Only the part that depends on the pixel below is worked out here. Black at alpha 128 has inverse
// 127, so a channel of 200 becomes 127 * 200 / 255 = 99.
uint32_t FilledPixel(uint32_t d, const uint32_t premultiplied[3], uint32_t inverse) {
    uint32_t out = 0;
    for (int shift = 0, i = 0; shift <= 16; shift += 8, ++i)
        out |= (Div255(inverse * ((d >> shift) & 0xff)) + premultiplied[i]) << shift;
    return out;
}

#if defined(__SSE2__)
// x / 255 for every 16-bit lane, exact for x up to 255 * 255.
__m128i Div255x8(__m128i x) {
    // Checked at the edges: 254 gives 255 >> 8 = 0, 255 gives 256 >> 8 = 1, and 65025 gives (65025
    // + 1 + 254) >> 8 = 255. No step exceeds 16 bits in that range.
    return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)),
                          8);
}

// Two pixels widened to 16-bit lanes (B, G, R, A each).
__m128i TintedPair(__m128i s, __m128i d, __m128i mod) {
    __m128i t = Div255x8(_mm_mullo_epi16(s, mod));
    // Copies each pixel's alpha, lane 3, over all four of its lanes. The alpha lane of the result
    // is then meaningless, and the caller masks it off.
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(t, 0xff), 0xff);
    __m128i c = Div255x8(_mm_mullo_epi16(t, a));
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(c, Div255x8(_mm_mullo_epi16(inverse, d)));
}

// Returns the index of the first pixel not done, a multiple of four and 0 for rows narrower than
// four, from which the caller's scalar loop goes on.
int BlendTintedRow4(const uint32_t* s, uint32_t* d, int w, __m128i mod) {
    const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00ffffff);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        __m128i lo = TintedPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero), mod);
        __m128i hi = TintedPair(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero), mod);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), colour));
    }
    return x;
}

// Two pixels widened to 16-bit lanes.
__m128i PlainPair(__m128i s, __m128i d) {
    __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xff), 0xff);
    const __m128i alphaLanes = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i colourLanes = _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
    // Colour lanes are weighed by the pixel's alpha and the alpha lane by 255, as PlainPixel does
    // for its shift of 24.
    __m128i weight = _mm_or_si128(_mm_and_si128(a, colourLanes), alphaLanes);
    __m128i inverse = _mm_sub_epi16(_mm_set1_epi16(255), a);
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, weight), 8),
                         _mm_srli_epi16(_mm_mullo_epi16(d, inverse), 8));
}

int BlendPlainRow4(const uint32_t* s, uint32_t* d, int w) {
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int(0xff000000));
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + x));
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        __m128i a = _mm_and_si128(sp, alpha);
        // Each comparison fills a whole pixel with ones or zeros, so the masks below can pick
        // entire pixels without a branch: the source where opaque, the old destination where
        // clear, the blend elsewhere. The top byte is kept here, unlike in the tinted and fill
        // rows.
        __m128i clear = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, alpha);
        __m128i lo = PlainPair(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
        __m128i hi = PlainPair(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
        __m128i mixed = _mm_packus_epi16(lo, hi);
        mixed = _mm_or_si128(_mm_and_si128(opaque, sp), _mm_andnot_si128(opaque, mixed));
        mixed = _mm_or_si128(_mm_and_si128(clear, dp), _mm_andnot_si128(clear, mixed));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x), mixed);
    }
    return x;
}

// The alpha lane of `premultiplied` is expected to be 0; the colour mask clears the top byte in
// any case, matching FilledPixel.
int BlendFillRow4(uint32_t* d, int w, __m128i premultiplied, __m128i inverse) {
    const __m128i zero = _mm_setzero_si128(), colour = _mm_set1_epi32(0x00ffffff);
    int x = 0;
    for (; x + 4 <= w; x += 4) {
        __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + x));
        __m128i lo = _mm_add_epi16(Div255x8(_mm_mullo_epi16(inverse, _mm_unpacklo_epi8(dp, zero))),
                                   premultiplied);
        __m128i hi = _mm_add_epi16(Div255x8(_mm_mullo_epi16(inverse, _mm_unpackhi_epi8(dp, zero))),
                                   premultiplied);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(d + x),
                         _mm_and_si128(_mm_packus_epi16(lo, hi), colour));
    }
    return x;
}
#endif

}  // namespace

void BlendTinted(ConstPixelRows src, PixelRows dst, int w, int h, SDL_Color mod, Simd simd) {
#if defined(__SSE2__)
    // Lanes run B, G, R, A because that is the byte order of an ARGB8888 pixel in little-endian
    // memory, which the unpacking keeps.
    const __m128i m = _mm_setr_epi16(mod.b, mod.g, mod.r, mod.a, mod.b, mod.g, mod.r, mod.a);
#endif
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = Row(src, y);
        uint32_t* d = Row(dst, y);
        int x = 0;
#if defined(__SSE2__)
        // For a width of 10 this does pixels 0 to 7 and leaves 8 and 9 to the loop below. In a
        // build without SSE2 `simd` has no effect.
        if (simd == Simd::best) x = BlendTintedRow4(s, d, w, m);
#endif
        for (; x < w; ++x) d[x] = TintedPixel(s[x], d[x], mod);
    }
}

void BlendPlain(ConstPixelRows src, PixelRows dst, int w, int h, Simd simd) {
    for (int y = 0; y < h; ++y) {
        const uint32_t* s = Row(src, y);
        uint32_t* d = Row(dst, y);
        int x = 0;
#if defined(__SSE2__)
        if (simd == Simd::best) x = BlendPlainRow4(s, d, w);
#endif
        for (; x < w; ++x) d[x] = PlainPixel(s[x], d[x]);
    }
}

void BlendFill(PixelRows dst, int w, int h, SDL_Color c, Simd simd) {
    // The colour's share is the same for every pixel, so it is computed once, in the B, G, R order
    // of the shifts in FilledPixel.
    const uint32_t premultiplied[3] = {Div255(uint32_t(c.b) * c.a), Div255(uint32_t(c.g) * c.a),
                                       Div255(uint32_t(c.r) * c.a)};
    const uint32_t inverse = 255u - c.a;
#if defined(__SSE2__)
    const auto p = [&](int i) { return short(premultiplied[i]); };
    const __m128i pm = _mm_setr_epi16(p(0), p(1), p(2), 0, p(0), p(1), p(2), 0);
    const __m128i inv = _mm_set1_epi16(short(inverse));
#endif
    for (int y = 0; y < h; ++y) {
        uint32_t* d = Row(dst, y);
        int x = 0;
#if defined(__SSE2__)
        if (simd == Simd::best) x = BlendFillRow4(d, w, pm, inv);
#endif
        for (; x < w; ++x) d[x] = FilledPixel(d[x], premultiplied, inverse);
    }
}

}  // namespace sdl
