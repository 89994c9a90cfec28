#pragma once
// The software renderer's costliest blends done four pixels at a time, with SDL's own integer
// arithmetic so that every pixel comes out as SDL would make it: a tinted or faded picture copied
// one to one (particles, fading tiles), an untinted one, and a translucent fill (the dim under a
// panel). SDL runs both a pixel at a time with three divisions a channel.
#include <SDL.h>

#include <cstdint>

namespace sdl {

// Rows of 32-bit pixels; `pitch` in bytes.
struct PixelRows {
    uint32_t* pixels;
    int pitch;
};
struct ConstPixelRows {
    const uint32_t* pixels;
    int pitch;
};

enum class Simd { scalar, best };  // `scalar`: the portable loop, for comparing against

// `w` x `h` ARGB8888 pixels of `src` tinted by `mod` (colour and alpha) blended onto XRGB8888
// `dst`, as SDL's blit with colour and alpha modulation and alpha blending does; the unused
// byte of `dst` is left 0, as SDL leaves it.
void BlendTinted(ConstPixelRows src, PixelRows dst, int w, int h, SDL_Color mod,
                 Simd simd = Simd::best);
// The same without a tint, as SDL's MMX blit of an ARGB8888 picture onto XRGB8888 does (which
// rounds otherwise than the tinted one): clear pixels leave `dst`, opaque ones replace it whole.
void BlendPlain(ConstPixelRows src, PixelRows dst, int w, int h, Simd simd = Simd::best);
// `w` x `h` XRGB8888 pixels blended with colour `c`, as SDL's blended fill does.
void BlendFill(PixelRows dst, int w, int h, SDL_Color c, Simd simd = Simd::best);

}  // namespace sdl
