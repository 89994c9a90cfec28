// The kit pictures that carry a panel's words or state: a result headline stays inside its
// ribbon, and the status tag of a theme card is flat, a label rather than a button.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Resources.h"
#include "platform/sdl/SdlTextures.h"

namespace {

struct Picture {
    sdl::Surface s;
    explicit Picture(const std::string& file)
        : s(SDL_ConvertSurfaceFormat(
              sdl::Surface(IMG_Load((Resources::Root() / file).string().c_str())).get(),
              SDL_PIXELFORMAT_ARGB8888, 0)) {}
    int w() const { return s ? s->w : 0; }
    int h() const { return s ? s->h : 0; }
    Uint32 At(int x, int y) const {
        return static_cast<const Uint32*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
    }
    int Alpha(int x, int y) const { return int(At(x, y) >> 24); }
};

// The ribbon (with its shadow) is found down a column left of the lettering and right of the
// tail; every pixel of the middle columns, where the lettering is, lies within it (the
// lettering's rim and shadow may reach a few pixels past).
TEST(KitPictures, AResultHeadlineSitsInsideItsRibbon) {
    for (const char* kind : {"won", "lost", "record"}) {
        Picture p(std::string("UI/banner_") + kind + ".png");
        ASSERT_GT(p.w(), 0) << kind;
        const int column = p.w() * 16 / 100;
        int top = -1, bottom = -1;
        for (int y = 0; y < p.h(); ++y)
            if (p.Alpha(column, y) > 40) {
                if (top < 0) top = y;
                bottom = y;
            }
        ASSERT_GE(top, 0) << kind << ": no ribbon";
        const int reach = p.h() * 3 / 100;
        int above = 0, below = 0;
        for (int y = 0; y < p.h(); ++y)
            for (int x = p.w() * 3 / 10; x < p.w() * 7 / 10; ++x)
                if (p.Alpha(x, y) > 40) {
                    above += y < top - reach;
                    below += y > bottom + reach;
                }
        EXPECT_EQ(above, 0) << kind << ": lettering above the ribbon";
        EXPECT_EQ(below, 0) << kind << ": lettering below the ribbon";
    }
}

// One colour on its face, and nothing under its rim: no gradient, gloss, lip or drop shadow.
TEST(KitPictures, AThemeCardsStatusTagIsFlat) {
    for (const char* state : {"on", "off"}) {
        Picture p(std::string("UI/band_") + state + ".png");
        ASSERT_GT(p.w(), 0) << state;
        const int x = p.w() / 2;
        int rim = -1, any = -1;  // the last rows of the rim, and of anything at all
        for (int y = 0; y < p.h(); ++y) {
            if (p.Alpha(x, y) > 200) rim = y;
            if (p.Alpha(x, y) > 8) any = y;  // past the faint ringing of the shrink
        }
        ASSERT_GT(rim, 0) << state;
        EXPECT_LE(any - rim, 2) << state << ": a lip or a shadow under the rim";
        const Uint32 face = p.At(x, p.h() / 2);
        auto differs = [face](Uint32 px) {
            for (int shift : {0, 8, 16})
                if (std::abs(int((px >> shift) & 255) - int((face >> shift) & 255)) > 2) return true;
            return false;
        };
        int other = 0;
        for (int y = p.h() / 3; y < p.h() * 2 / 3; ++y)
            for (int fx = p.w() / 3; fx < p.w() * 2 / 3; ++fx) other += differs(p.At(fx, y));
        EXPECT_EQ(other, 0) << state << ": the face is not one colour";
    }
}

}  // namespace
