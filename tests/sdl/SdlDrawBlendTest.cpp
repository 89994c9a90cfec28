// The game's own tinted blend and blended fill give SDL's pixels exactly, four at a time and one at
// a time, over tints, fades, widths that leave every remainder of four, and pixels of every alpha.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/sdl/SdlDrawBlend.h"
#include "platform/sdl/SdlHandles.h"

namespace {

// The same format, size and seed give the same pixels, which lets a test build several equal
// destinations and blend onto each in its own way.
sdl::Surface Noise(Uint32 format, int w, int h, uint32_t seed) {
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    std::mt19937 random(seed);
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = random();
            // Fully clear and fully opaque pixels are the ones SDL treats apart.
            if (x % 5 == 0) p |= 0xff000000;
            // Runs after the opaque rule and wins where both apply: column 15 is made opaque, then
            // clear. Columns 0 and 5 stay opaque, 1 and 8 are clear.
            if (x % 7 == 1) p &= 0x00ffffff;
            // The pitch is in bytes and may include padding, so it is divided by four to step in
            // pixels.
            px[y * (s->pitch / 4) + x] = p;
        }
    return s;
}

// Copies only the visible width of each row, leaving out padding. Whole 32-bit values are kept, so
// comparisons cover the unused top byte of RGB888 too.
std::vector<uint32_t> Colours(const SDL_Surface& s) {
    std::vector<uint32_t> out;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x)
            out.push_back(static_cast<const uint32_t*>(s.pixels)[y * (s.pitch / 4) + x]);
    return out;
}

// Holds a pointer into the surface, which must outlive the result.
sdl::PixelRows Rows(SDL_Surface& s) { return {static_cast<uint32_t*>(s.pixels), s.pitch}; }

// Alpha covers both ends, 0 and 255, their neighbours 1 and 254, and values between, with white,
// black and uneven colours.
const SDL_Color tints[] = {{255, 255, 255, 128}, {255, 255, 255, 1}, {255, 200, 60, 255},
                           {0, 0, 0, 150},       {12, 250, 131, 77}, {255, 255, 255, 254},
                           {1, 2, 3, 255},       {200, 100, 255, 0}};
// Taken by four, 4 and 8 leave nothing, 1, 5 and 13 leave one, 2 and 30 leave two, 3 and 7 leave
// three. Widths below four never fill a group.
const int widths[] = {1, 2, 3, 4, 5, 7, 8, 13, 30};

TEST(DrawBlend, TintedCopyIsSdlsBlit) {
    for (SDL_Color tint : tints)
        for (int w : widths) {
            SCOPED_TRACE(testing::Message() << "tint " << int(tint.r) << "," << int(tint.g) << ","
                                            << int(tint.b) << "," << int(tint.a) << " width " << w);
            const int h = 3;
            sdl::Surface src = Noise(SDL_PIXELFORMAT_ARGB8888, w, h, uint32_t(w * 31 + tint.a));
            // The three destinations share a seed and so start out equal; any difference at the
            // end comes from the blending.
            sdl::Surface want = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + tint.r));
            sdl::Surface simd = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + tint.r));
            sdl::Surface scalar = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + tint.r));
            SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(src.get(), tint.r, tint.g, tint.b);
            // The colour and alpha mods act on SDL's blit only and leave the source's pixels
            // alone, so the calls below read the same pixels and get the tint as an argument.
            SDL_SetSurfaceAlphaMod(src.get(), tint.a);
            ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, want.get(), nullptr), 0);
            sdl::ConstPixelRows from{static_cast<const uint32_t*>(src->pixels), src->pitch};
            sdl::BlendTinted(from, Rows(*simd), w, h, tint, sdl::Simd::best);
            sdl::BlendTinted(from, Rows(*scalar), w, h, tint, sdl::Simd::scalar);
            EXPECT_EQ(Colours(*simd), Colours(*want));
            EXPECT_EQ(Colours(*scalar), Colours(*want));
        }
}

TEST(DrawBlend, UntintedCopyIsSdlsBlit) {
    for (int w : widths) {
        SCOPED_TRACE(testing::Message() << "width " << w);
        const int h = 4;
        sdl::Surface src = Noise(SDL_PIXELFORMAT_ARGB8888, w, h, uint32_t(w * 13));
        sdl::Surface want = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + 5));
        sdl::Surface simd = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + 5));
        sdl::Surface scalar = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w + 5));
        // No mods are set here: a new surface has them all at 255, which makes this the blit
        // without a tint.
        SDL_SetSurfaceBlendMode(src.get(), SDL_BLENDMODE_BLEND);
        ASSERT_EQ(SDL_BlitSurface(src.get(), nullptr, want.get(), nullptr), 0);
        sdl::ConstPixelRows from{static_cast<const uint32_t*>(src->pixels), src->pitch};
        sdl::BlendPlain(from, Rows(*simd), w, h, sdl::Simd::best);
        sdl::BlendPlain(from, Rows(*scalar), w, h, sdl::Simd::scalar);
        EXPECT_EQ(Colours(*simd), Colours(*want));
        EXPECT_EQ(Colours(*scalar), Colours(*want));
    }
}

TEST(DrawBlend, BlendedFillIsSdlsFill) {
    for (SDL_Color colour : tints)
        for (int w : widths) {
            SCOPED_TRACE(testing::Message()
                         << "colour " << int(colour.r) << "," << int(colour.g) << ","
                         << int(colour.b) << "," << int(colour.a) << " width " << w);
            const int h = 2;
            sdl::Surface want = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w * 7 + colour.g));
            sdl::Surface simd = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w * 7 + colour.g));
            sdl::Surface scalar = Noise(SDL_PIXELFORMAT_RGB888, w, h, uint32_t(w * 7 + colour.g));
            {
                // The renderer draws into the surface's own pixels, so the inner scope ends it
                // before they are compared and before the surface is freed.
                sdl::Renderer r(SDL_CreateSoftwareRenderer(want.get()));
                SDL_SetRenderDrawBlendMode(r.get(), SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r.get(), colour.r, colour.g, colour.b, colour.a);
                // A null rectangle fills the whole target, matching the full width and height
                // given to BlendFill.
                ASSERT_EQ(SDL_RenderFillRect(r.get(), nullptr), 0);
                // SDL may queue render commands; without the flush the fill might not have reached
                // the pixels yet.
                SDL_RenderFlush(r.get());
            }
            sdl::BlendFill(Rows(*simd), w, h, colour, sdl::Simd::best);
            sdl::BlendFill(Rows(*scalar), w, h, colour, sdl::Simd::scalar);
            EXPECT_EQ(Colours(*simd), Colours(*want));
            EXPECT_EQ(Colours(*scalar), Colours(*want));
        }
}

}  // namespace
