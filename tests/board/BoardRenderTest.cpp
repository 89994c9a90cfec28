// A laid-out board drawn by the SDL backend offscreen shows ten different pictures in every theme.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>

#include "BoardFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "sdl/SdlFrame.h"

namespace {

// Patches are averaged rather than compared pixel by pixel, so a shift of a pixel or so between
// two tiles changes a signature little.
constexpr int kGrid = 6;  // a picture's signature: mean colour of 6 x 6 patches
using Signature = std::array<float, kGrid * kGrid * 3>;

struct Crop {
    Signature mean{};
    float spread = 0;  // colour variation inside the crop: 0 for a plain face
};

// Averages the square crop around centre, in frame pixels, patch by patch. Pixels beyond the frame
// are skipped, so each patch is divided by the count it really received; a patch with none stays
// at 0.
Crop Sample(const SdlFrame& f, Vector2 centre, float half) {
    Crop c;
    std::array<int, kGrid * kGrid> counts{};
    float sum = 0, sumSq = 0;
    int n = 0;
    for (int y = int(centre.y - half); y < int(centre.y + half); ++y)
        for (int x = int(centre.x - half); x < int(centre.x + half); ++x) {
            if (x < 0 || y < 0 || x >= f.w || y >= f.h) continue;
            uint32_t px = f.At(x, y);
            // Maps x to a patch column: with centre.x 100.5 and half 30 the crop starts at 70.5,
            // so x = 129 gives 58.5 / 60 * 6 = 5.85, column 5. The clamp keeps a quotient rounded
            // up to 6 inside the array.
            int gx = std::min(kGrid - 1, int((x - (centre.x - half)) / (2 * half) * kGrid));
            int gy = std::min(kGrid - 1, int((y - (centre.y - half)) / (2 * half) * kGrid));
            size_t cell = size_t(gy * kGrid + gx);
            float rgb[3] = {float((px >> 16) & 255), float((px >> 8) & 255), float(px & 255)};
            for (int k = 0; k < 3; ++k) {
                c.mean[cell * 3 + size_t(k)] += rgb[k];
                sum += rgb[k];
                sumSq += rgb[k] * rgb[k];
            }
            ++counts[cell];
            // Counts channel values, not pixels, to match what sum and sumSq collect.
            n += 3;
        }
    for (size_t cell = 0; cell < counts.size(); ++cell)
        for (size_t k = 0; k < 3; ++k) c.mean[cell * 3 + k] /= float(std::max(1, counts[cell]));
    float m = sum / float(std::max(1, n));
    // Standard deviation as the mean of squares minus the squared mean; rounding can push that
    // just below zero, hence the floor before the root.
    c.spread = std::sqrt(std::max(0.f, sumSq / float(std::max(1, n)) - m * m));
    return c;
}

// Mean absolute difference per entry, on the 0 to 255 channel scale.
float Distance(const Signature& a, const Signature& b) {
    float d = 0;
    for (size_t i = 0; i < a.size(); ++i) d += std::abs(a[i] - b[i]);
    return d / float(a.size());
}

TEST(BoardRender, EveryThemeShowsTenDifferentPicturesOnItsTiles) {
    for (int t = 0; t < kThemeCount; ++t) {
        const ThemeType theme = static_cast<ThemeType>(t);
        SCOPED_TRACE(std::string(ThemeTypeName(theme)));
        auto backend = std::make_unique<SdlBackend>(SdlOptions{});
        // Taken before the move below, which leaves backend null.
        SdlBackend* sdl = backend.get();
        BoardScene s({.theme = theme}, std::move(backend));
        s.engine().Step();
        SdlFrame f;
        ASSERT_TRUE(sdl->ReadPixels(f.argb, f.w, f.h));
        if (t == 0) sdl->SaveScreenshot("/tmp/tt_board_Animal.png");

        const Camera& camera = *s.board->camera1;
        const float pixelsPerPoint = float(f.w) / Screen::WindowSize().x;
        // Pixels per world unit: a viewport 800 points high at 2 pixels per point with
        // orthographicSize 5 gives 1600 / 10 = 160, so half becomes 72.
        const float unitPixels =
            Screen::Viewport().h * pixelsPerPoint / (2 * camera.orthographicSize);
        const float half = 0.45f * unitPixels;  // inside the 1.2-unit picture on its 1.5-unit face
        std::map<int, std::vector<Crop>> byPicture;
        for (GameObject* tile : s.board->itemObjects) {
            Vector2 at = camera.WorldToScreenPoint(tile->position()) * pixelsPerPoint;
            byPicture[BoardScene::Cell(tile).Id()].push_back(Sample(f, at, half));
        }
        // Must hold before the loops below: they look up ids 0 to 9 with operator[], which would
        // insert an empty vector for a missing id, and then read element 0.
        ASSERT_EQ(byPicture.size(), 10u);
        for (const auto& [id, crops] : byPicture)
            EXPECT_GT(crops[0].spread, 20.f) << "picture " << id << " looks plain";
        // The first tile of each picture is its reference: the references differ from each other,
        // and every tile looks most like the reference of its own picture.
        for (int a = 0; a < 10; ++a)
            for (int b = a + 1; b < 10; ++b)
                EXPECT_GT(Distance(byPicture[a][0].mean, byPicture[b][0].mean), 12.f)
                    << "pictures " << a << " and " << b;
        for (const auto& [id, crops] : byPicture)
            for (const Crop& crop : crops) {
                int nearest = -1;
                float best = 1e9f;
                // A reference crop meets itself here at distance 0; the strict comparison lets the
                // lower id win a tie.
                for (int ref = 0; ref < 10; ++ref)
                    if (float d = Distance(crop.mean, byPicture[ref][0].mean); d < best) {
                        best = d;
                        nearest = ref;
                    }
                EXPECT_EQ(nearest, id);
            }
    }
}

}  // namespace
