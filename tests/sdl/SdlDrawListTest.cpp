// A frame's draw list: what later opaque pictures hide is dropped, and the kept layer of settled
// commands gives the very pixels that drawing the list in order gives, frame after frame, while
// things move over, under and between the settled ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlDrawList.h"
#include "platform/sdl/SdlLayerCache.h"

namespace {

constexpr int W = 160, H = 120;
constexpr SDL_Color white{255, 255, 255, 255};

// A software renderer drawing into memory, or into a hidden window as the game's does (where the
// game blends tinted copies and fills on the window's pixels itself); the plain side of every
// comparison draws into memory, with SDL's own blends only.
struct Memory {
    enum class Into { memory, window };
    explicit Memory(Into into = Into::memory) {
        if (into == Into::memory) {
            surface.reset(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_RGB888));
            renderer.reset(SDL_CreateSoftwareRenderer(surface.get()));
            return;
        }
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            video = sdl::Guard([] { SDL_QuitSubSystem(SDL_INIT_VIDEO); });
        window.reset(SDL_CreateWindow("", 0, 0, W, H, SDL_WINDOW_HIDDEN));
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE));
        SDL_Surface* shown = SDL_GetWindowSurface(window.get());
        EXPECT_TRUE(shown && shown->format->format == SDL_PIXELFORMAT_RGB888)
            << "a window the game's own blends draw on";
    }
    sdl::Guard video;
    sdl::Window window;
    sdl::Surface surface;
    sdl::Renderer renderer;
    std::vector<uint32_t> Pixels() {
        SDL_RenderFlush(renderer.get());
        std::vector<uint32_t> px(size_t(W) * H);
        SDL_RenderReadPixels(renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), W * 4);
        for (uint32_t& p : px) p &= 0xffffff;
        return px;
    }
};

// A picture with an alpha gradient, so that blending order shows in every pixel.
sdl::Texture Picture(SDL_Renderer* r, uint8_t red, uint8_t green, bool opaque) {
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<uint32_t*>(s->pixels);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            uint32_t a = opaque ? 255 : uint32_t(60 + x * 10);
            px[y * (s->pitch / 4) + x] =
                (a << 24) | (uint32_t(red) << 16) | (uint32_t(green) << 8) | uint32_t(y * 12);
        }
    sdl::Texture t(SDL_CreateTextureFromSurface(r, s.get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    return t;
}

struct Pictures {
    sdl::Texture tile, glass, card;
    explicit Pictures(SDL_Renderer* r)
        : tile(Picture(r, 200, 40, true)),
          glass(Picture(r, 30, 220, false)),
          card(Picture(r, 240, 240, false)) {}
};

// One frame of a small scene: a backdrop, a row of resting tiles, a translucent piece gliding
// across them (under a card drawn after it), and a clock whose fill grows every frame.
void Scene(sdl::DrawList& list, const Pictures& p, int frame) {
    list.Begin({0, 0, W, H});
    list.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
    for (int i = 0; i < 6; ++i)
        list.Copy(p.tile.get(), nullptr, {float(4 + i * 26), 20, 22, 22}, white, SDL_BLENDMODE_NONE,
                  sdl::DrawList::Opacity::opaque);
    float x = float((frame * 3) % 150) - 10;
    list.Copy(p.glass.get(), nullptr, {x, 28, 30.5f, 30}, white);
    list.Copy(p.card.get(), nullptr, {60, 36, 40, 40}, {255, 255, 255, 200});
    list.Fill({10, 100, float(frame % 140), 8}, {250, 200, 60, 180}, SDL_BLENDMODE_BLEND);
    SDL_Vertex v[3] = {{{120, 80}, {255, 0, 0, 160}, {0, 0}},
                       {{150, 80}, {0, 255, 0, 160}, {0, 0}},
                       {{135, 110}, {0, 0, 255, 160}, {0, 0}}};
    int idx[3] = {0, 1, 2};
    list.Geometry(nullptr, v, 3, idx, 3, SDL_BLENDMODE_BLEND);
}

// Both for an output cleared between frames and for one that keeps its pixels, where only what
// changed is copied from the layer.
class LayerPixels : public ::testing::TestWithParam<sdl::LayerCache::Output> {};

TEST_P(LayerPixels, AreThoseOfDrawingInOrderWhileThingsMove) {
    Memory cached(Memory::Into::window), direct;
    Pictures a(cached.renderer.get()), b(direct.renderer.get());
    sdl::LayerCache layers(SDL_PIXELFORMAT_RGB888, GetParam());
    sdl::DrawList list, plain;
    int layeredFrames = 0;
    for (int frame = 0; frame < 80; ++frame) {
        Scene(list, a, frame);
        layers.Draw(cached.renderer.get(), list);
        Scene(plain, b, frame);
        plain.Run(direct.renderer.get(), 0, plain.commands().size());
        ASSERT_EQ(cached.Pixels(), direct.Pixels()) << "frame " << frame;
        if (layers.last().layered > 0) ++layeredFrames;
        if (frame > 2 * sdl::LayerCache::settleFrames) {
            // The backdrop, the tiles and the still triangle come from the layer; the glass, the
            // clock and whatever the glass passes under (the card) are drawn.
            EXPECT_GE(layers.last().layered, 7u) << "frame " << frame;
            EXPECT_LE(layers.last().direct, 4u) << "frame " << frame;
            if (GetParam() == sdl::LayerCache::Output::kept && !layers.last().redrawn) {
                EXPECT_LT(layers.last().restoredPixels, size_t(W * H / 2)) << "frame " << frame;
            }
        }
    }
    EXPECT_GT(layeredFrames, 40);
}

INSTANTIATE_TEST_SUITE_P(Output, LayerPixels,
                         ::testing::Values(sdl::LayerCache::Output::cleared,
                                           sdl::LayerCache::Output::kept));

// Pixels in the given format with an alpha gradient and colour in every channel, so that the
// stretch and the blend show in every pixel.
sdl::Surface PixelsIn(Uint32 format, int w, int h, uint8_t seed) {
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            static_cast<uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] =
                SDL_MapRGBA(s->format, uint8_t(seed + x * 9), uint8_t(y * 13),
                            uint8_t(seed ^ (x * y)), uint8_t(40 + (x + y) * 7));
    return s;
}

sdl::Texture PictureIn(SDL_Renderer* r, Uint32 format, int w, int h, uint8_t seed) {
    sdl::Texture t(SDL_CreateTextureFromSurface(r, PixelsIn(format, w, h, seed).get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);  // as the game's pictures
    return t;
}

// A picture of one colour, as a dim layer's.
sdl::Texture PlainIn(SDL_Renderer* r, int w, int h, SDL_Color c) {
    sdl::Surface s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888));
    SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    sdl::Texture t(SDL_CreateTextureFromSurface(r, s.get()));
    SDL_SetTextureBlendMode(t.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
    return t;
}

struct Stretches {
    sdl::Texture abgr, argb, small, dim, glaze;
    explicit Stretches(SDL_Renderer* r)
        : abgr(PictureIn(r, SDL_PIXELFORMAT_ABGR8888, 37, 29, 10)),
          argb(PictureIn(r, SDL_PIXELFORMAT_ARGB8888, 24, 24, 90)),
          small(PictureIn(r, SDL_PIXELFORMAT_ABGR8888, 4, 4, 200)),
          dim(PlainIn(r, 4, 4, {255, 255, 255, 255})),
          glaze(PlainIn(r, 2, 3, {90, 200, 240, 170})) {}
};

// The same frames drawn through a kept output with kept stretches, and plainly in order.
struct KeptBesidePlain {
    Memory kept{Memory::Into::window}, plain;
    Stretches a{kept.renderer.get()}, b{plain.renderer.get()};
    sdl::LayerCache layers{SDL_PIXELFORMAT_RGB888, sdl::LayerCache::Output::kept,
                           sdl::LayerCache::Stretched::kept};
    sdl::DrawList list, direct;
    // Plans a frame with `scene(list, pictures)` both ways and draws it.
    template <typename Scene>
    void Draw(const Scene& scene) {
        scene(list, a);
        layers.Draw(kept.renderer.get(), list);
        scene(direct, b);
        direct.Run(plain.renderer.get(), 0, direct.commands().size());
    }
};

// Pictures drawn at other sizes than their own: shrunk, grown, part of one, tinted, faded, added,
// unblended, past the output's edges, cut by a clip, flipped, of one colour; some rest, some
// glide, some grow.
void Stretching(sdl::DrawList& list, const Stretches& p, int frame) {
    list.Begin({0, 0, W, H});
    list.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
    list.Copy(p.small.get(), nullptr, {0, 0, W, H}, {0, 0, 0, uint8_t(60 + frame % 5 * 20)});
    list.Copy(p.dim.get(), nullptr, {-0.5f, 0, W + 1, H}, {0, 0, 0, uint8_t(frame * 4)});
    list.Copy(p.glaze.get(), nullptr, {float(frame % 50) + 70, 70.5f, 33.3f, 41},
              {255, 120, 255, uint8_t(255 - frame)});
    list.Copy(p.abgr.get(), nullptr, {3.6f, 4.2f, 20.7f, 15.9f}, white);
    list.Copy(p.argb.get(), nullptr, {30, 4, 50, 41.5f}, {255, 200, 90, 255});
    SDL_Rect part{5, 3, 20, 17};
    list.Copy(p.abgr.get(), &part, {84, 2, 33, 30}, {255, 255, 255, 170});
    list.Copy(p.argb.get(), nullptr, {120, 3, 30, 30}, white, SDL_BLENDMODE_ADD);
    list.Copy(p.abgr.get(), nullptr, {4, 50, 19, 13}, white, SDL_BLENDMODE_NONE);
    // Translucent fills past the left edge and thinner than a pixel, as SDL rounds their rects.
    list.Fill({-2.5f, 108.7f, 30.2f, 5.5f}, {250, 200, 60, uint8_t(100 + frame)},
              SDL_BLENDMODE_BLEND);
    list.Fill({140.6f, 90, 0.4f, 9.8f}, {20, 220, 90, 140}, SDL_BLENDMODE_BLEND);
    float x = float((frame * 5) % 190) - 30;  // glides in and out past both edges
    list.Copy(p.abgr.get(), nullptr, {x, 60, 28, 21}, {180, 255, 255, 230});
    list.Copy(p.argb.get(), nullptr, {150, float(frame % 9) + 100, 26, 26}, white);
    float grow = 6 + float(frame % 30);
    list.CopyEx(p.abgr.get(), {60, 50, grow, grow}, white, SDL_BLENDMODE_BLEND, SDL_FLIP_NONE,
                sdl::DrawList::Opacity::translucent);
    list.CopyEx(p.argb.get(), {100, 50, 30, 20}, white, SDL_BLENDMODE_BLEND, SDL_FLIP_HORIZONTAL,
                sdl::DrawList::Opacity::translucent);
    SDL_Rect clip{20, 80, 70, 25};
    list.SetClip(&clip);
    list.Copy(p.argb.get(), nullptr, {float(frame % 40) + 10, 75, 40, 40}, white);  // cut by it
    list.Copy(p.abgr.get(), nullptr, {40, 85, 16, 12}, white);                      // inside it
    list.SetClip(nullptr);
}

TEST(DrawList, KeptStretchesGiveSdlsOwnPixels) {
    KeptBesidePlain k;
    size_t draws = 0;
    for (int frame = 0; frame < 60; ++frame) {
        k.Draw([&](sdl::DrawList& l, const Stretches& p) { Stretching(l, p, frame); });
        ASSERT_EQ(k.kept.Pixels(), k.plain.Pixels()) << "frame " << frame;
        draws += k.layers.last().direct;
    }
    // What rests or only moves is stretched once, not on every frame; a picture of one colour is
    // never stretched.
    EXPECT_GT(k.layers.copies().made(), 0u);
    EXPECT_LT(k.layers.copies().made(), draws / 3);
    EXPECT_LT(k.layers.copies().size(), 40u) << "copies of the sizes a growing picture passed go";
}

// A picture growing frame by frame (a panel opening) is stretched by SDL itself: a copy of a
// size drawn once would be made and let go unused. Once it rests at one size it gets its copy.
TEST(DrawList, APictureIsCopiedOnlyAtASizeItKeeps) {
    KeptBesidePlain k;
    for (int f = 0; f < 40; ++f) {
        float size = f < 30 ? 10 + 3.0f * float(f) : 100;
        k.Draw([&](sdl::DrawList& l, const Stretches& p) {
            l.Begin({0, 0, W, H});
            l.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
            l.Copy(p.abgr.get(), nullptr, {20, 10, size, size * 0.8f}, white);
        });
        ASSERT_EQ(k.kept.Pixels(), k.plain.Pixels()) << "frame " << f;
        if (f == 29) {
            EXPECT_EQ(k.layers.copies().made(), 0u) << "a copy of a passing size";
        }
    }
    EXPECT_EQ(k.layers.copies().made(), 1u);
    EXPECT_EQ(k.layers.copies().size(), 1u);
}

// A dim layer over the whole output, with a panel on it, over a piece that keeps moving under
// both: only the pixels around the piece are drawn again, never the whole output, and they are
// those of drawing everything in order. An output that lost its pixels is drawn whole.
TEST(DrawList, OnlyWhatChangedUnderADimLayerIsDrawnAgain) {
    KeptBesidePlain k;
    auto scene = [](sdl::DrawList& l, const Stretches& p, int frame) {
        l.Begin({0, 0, W, H});
        l.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
        l.Copy(p.abgr.get(), nullptr, {10, 10, 100, 70}, white);
        l.Copy(p.argb.get(), nullptr, {float(frame % 20) + 20, 40, 17.5f, 17.5f}, white);
        l.Copy(p.dim.get(), nullptr, {0, 0, W, H}, {0, 0, 0, 150});
        l.Copy(p.abgr.get(), nullptr, {40, 20, 80, 60}, {255, 255, 255, 230});
        // Cut by its own clip, SDL stretches part of it: a further cut would stretch another part.
        SDL_Rect clip{0, 0, 46, H};
        l.SetClip(&clip);
        l.Copy(p.argb.get(), nullptr, {15, 35, 50, 30}, {255, 255, 255, 200});
        l.SetClip(nullptr);
        // Two glasses over each other trade places once, while neither moves.
        SDL_FRect left{100, 80, 30, 30}, right{115, 85, 30, 30};
        bool swapped = frame >= 30;
        l.Copy(p.glaze.get(), nullptr, swapped ? right : left, white);
        l.Copy(p.abgr.get(), nullptr, swapped ? left : right, {255, 255, 255, 180});
        l.Copy(p.abgr.get(), nullptr, swapped ? right : left, {255, 255, 255, 180});
        l.Copy(p.glaze.get(), nullptr, swapped ? left : right, white);
        SDL_Vertex v[3] = {{{50, 30}, {255, 0, 0, 160}, {0, 0}},
                           {{90, 30}, {0, 255, 0, 160}, {0, 0}},
                           {{70, 70}, {0, 0, 255, 160}, {0, 0}}};
        int idx[3] = {0, 1, 2};
        l.Geometry(nullptr, v, 3, idx, 3, SDL_BLENDMODE_BLEND);
    };
    for (int frame = 0; frame < 40; ++frame) {
        k.Draw([&](sdl::DrawList& l, const Stretches& p) { scene(l, p, frame); });
        ASSERT_EQ(k.kept.Pixels(), k.plain.Pixels()) << "frame " << frame;
        // The frame where two glasses trade places is drawn whole.
        if (frame > 2 * sdl::LayerCache::settleFrames && frame != 30) {
            EXPECT_LT(k.layers.last().restoredPixels, size_t(W * H / 3)) << "frame " << frame;
        }
    }
    // The output loses its pixels (a window covered and uncovered); the same frame is drawn whole.
    SDL_SetRenderDrawColor(k.kept.renderer.get(), 255, 0, 255, 255);
    SDL_RenderClear(k.kept.renderer.get());
    k.layers.OutputLost();
    k.layers.Draw(k.kept.renderer.get(), k.list);
    EXPECT_EQ(k.kept.Pixels(), k.plain.Pixels());
}

// A board plate stretched under resting tiles: when a tile goes, the layer is drawn again only
// where it was, from the plate's kept stretch (a plate stretched anew could only be drawn whole),
// and the plate is stretched once for all the redraws.
TEST(DrawList, ATileLeavingAStretchedPlateRedrawsOnlyTheTile) {
    KeptBesidePlain k;
    auto scene = [](sdl::DrawList& l, const Stretches& p, int tiles) {
        l.Begin({0, 0, W, H});
        l.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
        l.Copy(p.abgr.get(), nullptr, {10.5f, 8, 130, 100}, white);
        for (int i = 0; i < tiles; ++i)
            l.Copy(p.argb.get(), nullptr, {float(16 + i * 28), 30, 24, 24}, white);
    };
    size_t largest = 0;
    for (int tiles : {4, 3, 2}) {
        for (int frame = 0; frame < 3 * sdl::LayerCache::settleFrames; ++frame) {
            k.Draw([&](sdl::DrawList& l, const Stretches& p) { scene(l, p, tiles); });
            ASSERT_EQ(k.kept.Pixels(), k.plain.Pixels()) << tiles << " tiles, frame " << frame;
            if (tiles < 4) largest = std::max(largest, k.layers.last().bakedPixels);
        }
        EXPECT_EQ(k.layers.last().layered, size_t(tiles + 2));
    }
    EXPECT_GT(largest, 0u);
    EXPECT_LE(largest, size_t(26 * 26)) << "one tile with a pixel's margin, not the whole plate";
    EXPECT_EQ(k.layers.copies().made(), 1u);
}

// A picture freed and another made at its address (as the allocator often does) is not drawn from
// the first one's copy. Shown here by giving one texture new pixels and the blank user data that a
// texture just made has, so the case does not hang on the allocator.
TEST(DrawList, AKeptStretchIsNotTakenForANewPicture) {
    Memory kept, plain;
    sdl::LayerCache layers(SDL_PIXELFORMAT_RGB888, sdl::LayerCache::Output::kept,
                           sdl::LayerCache::Stretched::kept);
    sdl::DrawList list, direct;
    sdl::Texture t = PictureIn(kept.renderer.get(), SDL_PIXELFORMAT_ABGR8888, 30, 30, 10);
    for (uint8_t seed : {10, 120, 240}) {
        sdl::Texture u = PictureIn(plain.renderer.get(), SDL_PIXELFORMAT_ABGR8888, 30, 30, seed);
        if (seed != 10) {
            sdl::Surface px = PixelsIn(SDL_PIXELFORMAT_ABGR8888, 30, 30, seed);
            ASSERT_EQ(SDL_UpdateTexture(t.get(), nullptr, px->pixels, px->pitch), 0);
            SDL_SetTextureUserData(t.get(), nullptr);
        }
        for (int frame = 0; frame < 3; ++frame) {
            for (auto [l, tex] : {std::pair{&list, t.get()}, {&direct, u.get()}}) {
                l->Begin({0, 0, W, H});
                l->Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
                l->Copy(tex, nullptr, {10, 10, 47, 47}, white);
            }
            layers.Draw(kept.renderer.get(), list);
            direct.Run(plain.renderer.get(), 0, direct.commands().size());
            ASSERT_EQ(kept.Pixels(), plain.Pixels()) << "picture " << int(seed);
        }
    }
}

TEST(DrawList, LayerIsRedrawnWhenASettledCommandChangesAndNotOtherwise) {
    Memory c;
    Pictures p(c.renderer.get());
    sdl::LayerCache layers(SDL_PIXELFORMAT_RGB888);
    sdl::DrawList list;
    auto frame = [&](float tileX) {
        list.Begin({0, 0, W, H});
        list.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
        list.Copy(p.tile.get(), nullptr, {tileX, 20, 22, 22}, white);
        list.Copy(p.glass.get(), nullptr, {100, 20, 22, 22}, white);
        layers.Draw(c.renderer.get(), list);
    };
    int redrawn = 0;
    for (int i = 0; i < 3 * sdl::LayerCache::settleFrames; ++i) {
        frame(10);
        redrawn += layers.last().redrawn;
    }
    EXPECT_EQ(redrawn, 1) << "drawn once when the frame settled";
    EXPECT_EQ(layers.last().direct, 0u);
    frame(12);  // the tile moved: the layer is drawn again without it, the tile on top
    EXPECT_TRUE(layers.last().redrawn);
    EXPECT_EQ(layers.last().direct, 1u) << "what just moved is not baked at once";
    redrawn = 0;
    for (int i = 0; i < 3 * sdl::LayerCache::settleFrames; ++i) {
        frame(12);
        redrawn += layers.last().redrawn;
    }
    EXPECT_EQ(redrawn, 1) << "baked again once the tile has rested";
    EXPECT_EQ(layers.last().direct, 0u);
}

// A pair of tiles going from a settled board: the layer is drawn again only around them, and
// still gives the pixels of drawing the whole list in order (translucent tiles show the backdrop
// under them, so a backdrop left out of the redrawn part would show).
TEST(DrawList, ATileLeavingTheLayerIsRedrawnOnlyWhereItWas) {
    Memory cached, direct;
    Pictures a(cached.renderer.get()), b(direct.renderer.get());
    sdl::LayerCache layers(SDL_PIXELFORMAT_RGB888, sdl::LayerCache::Output::kept);
    sdl::DrawList list, plain;
    auto scene = [](sdl::DrawList& l, const Pictures& p, const std::vector<int>& tiles) {
        l.Begin({0, 0, W, H});
        l.Fill({0, 0, W, H}, {20, 30, 40, 255}, SDL_BLENDMODE_NONE);
        for (int i : tiles)
            l.Copy((i % 2 ? p.glass : p.tile).get(), nullptr, {float(4 + i * 26), 20, 22, 22},
                   white);
        l.Fill({10, 100, 30, 8}, {250, 200, 60, 180}, SDL_BLENDMODE_BLEND);
    };
    struct Step {
        std::vector<int> tiles;
        const char* what;
    };
    const Step steps[] = {{{0, 1, 2, 3, 4, 5}, "a full board"},
                          {{0, 1, 4, 5}, "a pair gone"},
                          {{0, 5}, "another pair gone"},
                          {{0, 2, 5}, "a tile back"}};
    for (const Step& step : steps) {
        size_t largest = 0;
        for (int frame = 0; frame < 3 * sdl::LayerCache::settleFrames; ++frame) {
            scene(list, a, step.tiles);
            layers.Draw(cached.renderer.get(), list);
            scene(plain, b, step.tiles);
            plain.Run(direct.renderer.get(), 0, plain.commands().size());
            ASSERT_EQ(cached.Pixels(), direct.Pixels()) << step.what << ", frame " << frame;
            largest = std::max(largest, layers.last().bakedPixels);
        }
        EXPECT_EQ(layers.last().layered, step.tiles.size() + 2) << step.what;
        if (&step != &steps[0]) {
            // Two tiles of 22 x 22 with a pixel's margin each side.
            EXPECT_LE(largest, size_t(2 * 24 * 24)) << step.what;
            EXPECT_GT(largest, 0u) << step.what;
        }
    }
}

TEST(DrawList, APictureUnderAnOpaqueOneIsDropped) {
    Memory c;
    Pictures p(c.renderer.get());
    sdl::DrawList list;
    list.Begin({0, 0, W, H});
    list.Copy(p.glass.get(), nullptr, {20, 20, 30, 30}, white);  // under the tile: hidden
    list.Copy(p.glass.get(), nullptr, {95, 20, 30, 30}, white);  // sticks out of it: kept
    list.Copy(p.glass.get(), nullptr, {20, 20, 30, 30}, {255, 255, 255, 255});
    list.Copy(p.tile.get(), nullptr, {10, 10, 100, 50}, white, SDL_BLENDMODE_BLEND,
              sdl::DrawList::Opacity::opaque);
    list.Copy(p.glass.get(), nullptr, {30, 30, 10, 10}, white);  // above it: kept
    // A faded copy of an opaque picture hides nothing.
    list.Copy(p.tile.get(), nullptr, {0, 0, W, H}, {255, 255, 255, 254}, SDL_BLENDMODE_BLEND,
              sdl::DrawList::Opacity::opaque);
    list.DropHidden();
    EXPECT_EQ(list.dropped(), 2u);
    ASSERT_EQ(list.commands().size(), 4u);
    EXPECT_EQ(list.commands()[0].dest.x, 95);
    EXPECT_EQ(list.commands()[2].dest.w, 10);
}

// Through the window: a canvas picture under an opaque one is not drawn, and a frame that would
// look like the one on screen is not shown again.
TEST(DrawList, WindowSkipsHiddenCanvasPicturesAndUnchangedFrames) {
    auto backend = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend* sdl = backend.get();
    Engine engine(std::move(backend));
    Image* top = nullptr;
    engine.RegisterScene(0, "Cover", [&](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
        auto widget = [&](const char* name, Vector2 size) -> Image& {
            GameObject& o = canvas.CreateChild(name);
            o.AddComponent<RectTransform>(size);
            return o.AddComponent<Image>();
        };
        widget("Under", {300, 300}).sprite = Resources::LoadSprite("UI/badge_dot");
        top = &widget("Over", {600, 600});
        top->sprite = Resources::LoadSprite("UI/bg_start");
    });
    engine.LoadSceneNow(0);
    engine.Step();
    EXPECT_EQ(sdl->LastDrawCounts().hidden, 1u);
    EXPECT_FALSE(sdl->Render(engine.world())) << "nothing changed";
    top->color.a = 0.5f;
    EXPECT_TRUE(sdl->Render(engine.world()));
    EXPECT_EQ(sdl->LastDrawCounts().hidden, 0u) << "a faded picture hides nothing";
}

}  // namespace
