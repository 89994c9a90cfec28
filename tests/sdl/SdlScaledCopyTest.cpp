// A copy scaled straight from a picture's decoded format matches the picture widened to four bytes
// a pixel and then stretched by SDL, for every format the pictures come in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/Resources.h"
#include "platform/sdl/SdlTextures.h"

namespace {

Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    return static_cast<const Uint32*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
}

int ChannelGap(Uint32 a, Uint32 b) {
    int gap = 0;
    for (int shift : {0, 8, 16, 24})
        gap = std::max(gap, std::abs(int((a >> shift) & 255) - int((b >> shift) & 255)));
    return gap;
}

TEST(ScaledCopy, MatchesTheWidenedPictureStretchedInEveryFormat) {
    IMG_Init(IMG_INIT_PNG);
    // A palette backdrop, a three-byte one and one with alpha, to a window's size and a thumbnail.
    const char* files[] = {"Animal/Animal.png", "UI/bg_start.png", "Animal/theme.png"};
    for (const char* file : files)
        for (auto [w, h] : {std::pair{540, 960}, {97, 181}}) {
            SCOPED_TRACE(std::string(file) + " to " + std::to_string(w));
            sdl::Surface picture(IMG_Load((Resources::Root() / file).string().c_str()));
            ASSERT_TRUE(picture);
            sdl::Surface copy = sdl::ScaledCopy(picture.get(), w, h);
            ASSERT_TRUE(copy);
            ASSERT_EQ(copy->w, w);
            ASSERT_EQ(copy->h, h);
            // Fewer than four bytes a pixel become ARGB8888; four stay in their own order.
            if (picture->format->BytesPerPixel != 4) {
                EXPECT_EQ(copy->format->format, SDL_PIXELFORMAT_ARGB8888);
            }
            copy.reset(SDL_ConvertSurfaceFormat(copy.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            sdl::Surface wide(SDL_ConvertSurfaceFormat(picture.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            sdl::Surface want(
                SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
            ASSERT_EQ(SDL_SoftStretchLinear(wide.get(), nullptr, want.get(), nullptr), 0);
            int worst = 0;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    worst = std::max(
                        worst, ChannelGap(PixelAt(copy.get(), x, y), PixelAt(want.get(), x, y)));
            EXPECT_LE(worst, 4);  // both bilinear, rounding apart
        }
}

}  // namespace
