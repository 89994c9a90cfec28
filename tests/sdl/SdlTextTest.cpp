// Text drawn from the one face that every size, weight and outline share comes out as it would
// from a face opened for that style alone, whatever was drawn before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "platform/sdl/SdlFontLookup.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlText.h"

namespace {

// Checks text by its pixels: one renderer that has drawn other styles must match a fresh one, and
// an unreadable font file must still lead to visible text. Draw renders a line through a software
// renderer into a surface in memory and copies it into a Drawn, so a single comparison covers
// size, inset and pixels. Both tests are skipped where no Chinese font is found. SDL_ttf is
// started before the first TextRenderer and shut down after the last one has gone out of scope.
struct Drawn {
    int w = 0, h = 0, inset = 0;
    std::vector<Uint32> pixels;
    bool operator==(const Drawn&) const = default;
};

// The text's texture, copied onto a surface of its size.
Drawn Draw(sdl::TextRenderer& text, SDL_Renderer* renderer, SDL_Surface* target,
           const std::string& line, const sdl::TextStyle& style) {
    std::optional<sdl::TextImage> image = text.Render(line, style);
    // A failed render gives a width of 0. Two failures would compare equal, which is why callers
    // also check the width.
    if (!image) return {};
    // Wipes the target to transparent, or the previous line's pixels would show around and through
    // this one.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_Rect at{0, 0, image->w, image->h};
    SDL_RenderCopy(renderer, image->texture, nullptr, &at);
    Drawn d{image->w, image->h, image->inset, {}};
    // Bounded by the target as well as the image, since a text larger than the surface is only
    // drawn in part. The pitch is in bytes, hence the division by 4 to step by rows of Uint32.
    for (int y = 0; y < image->h && y < target->h; ++y)
        for (int x = 0; x < image->w && x < target->w; ++x)
            d.pixels.push_back(static_cast<Uint32*>(target->pixels)[y * (target->pitch / 4) + x]);
    return d;
}

TEST(SdlText, EveryStyleDrawsAsFromAFaceOfItsOwnAfterAnyOther) {
    std::optional<sdl::FontFile> font = sdl::FindChineseFont();
    if (!font) GTEST_SKIP() << "no Chinese font on this machine";
    ASSERT_EQ(TTF_Init(), 0);
    sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 600, 200, 32, SDL_PIXELFORMAT_ARGB8888));
    // Draws into the target's memory, so the target is declared first and thereby destroyed last.
    sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    struct Case {
        const char* text;
        sdl::TextStyle style;
    };
    const SDL_Color gold{255, 200, 60, 255}, ink{40, 30, 20, 255};
    // Neighbours differ in size, so a setting left over from one case would show in the next. The
    // last case repeats the first one's style after three others, to catch a style that does not
    // come back intact.
    const std::vector<Case> cases{
        {"第 12 关",
         {.pixelSize = 49,
          .color = gold,
          .outline = sdl::Outline::outlined,
          .weight = sdl::Weight::bold}},
        {"开始游戏", {.pixelSize = 21, .color = ink}},
        {"连击 x3", {.pixelSize = 38, .color = gold, .weight = sdl::Weight::bold}},
        {"30秒",
         {.pixelSize = 23, .color = ink, .outline = sdl::Outline::outlined, .outlineWidth = 2}},
        {"第 13 关",
         {.pixelSize = 49,
          .color = gold,
          .outline = sdl::Outline::outlined,
          .weight = sdl::Weight::bold}},
    };
    {
        // Lives across all the cases, unlike the one built afresh for each comparison; the block
        // ends its life before TTF_Quit.
        sdl::TextRenderer shared(renderer.get(), font);
        std::vector<int> lineSkips;
        for (const Case& c : cases) {
            Drawn got = Draw(shared, renderer.get(), target.get(), c.text, c.style);
            lineSkips.push_back(shared.LineHeight(c.style.pixelSize, c.style.weight));
            sdl::TextRenderer alone(renderer.get(), font);
            Drawn want = Draw(alone, renderer.get(), target.get(), c.text, c.style);
            ASSERT_GT(want.w, 0) << c.text;
            EXPECT_EQ(got, want) << c.text;
            EXPECT_EQ(lineSkips.back(), alone.LineHeight(c.style.pixelSize, c.style.weight))
                << c.text;
        }
        // Guards the line height comparison: a height that ignored the size would agree between
        // both renderers and prove nothing. Here 49 bold is set against 21.
        EXPECT_NE(lineSkips.front(), lineSkips[1]);  // the sizes did differ
    }
    TTF_Quit();
}

// A font file named by the player that cannot be read (cut short, not a font) leaves the game with
// no text at all unless the system's font takes its place.
TEST(SdlText, DamagedNamedFontGivesWayToTheSystemFont) {
    std::optional<sdl::FontFile> system = sdl::FindChineseFont();
    if (!system) GTEST_SKIP() << "no Chinese font on this machine";
    ASSERT_EQ(TTF_Init(), 0);
    sdl::Surface target(SDL_CreateRGBSurfaceWithFormat(0, 300, 100, 32, SDL_PIXELFORMAT_ARGB8888));
    sdl::Renderer renderer(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "tt-damaged-font";
    std::filesystem::create_directories(dir);
    const std::filesystem::path cut = dir / "cut.otf", junk = dir / "junk.otf";
    {
        std::ifstream in(system->file, std::ios::binary);
        // The whole 64 KiB buffer is written out, so a system font shorter than that would be
        // padded with zero bytes. The temporary output streams close at the end of their
        // statements, and both files are complete before a renderer opens them.
        std::string head(64 * 1024, '\0');
        in.read(head.data(), std::streamsize(head.size()));
        std::ofstream(cut, std::ios::binary) << head;
        std::ofstream(junk, std::ios::binary) << std::string(4096, 'x');
    }
    for (const auto& file : {cut, junk}) {
        sdl::TextRenderer text(renderer.get(), sdl::FontFile{file, 0});
        LogCapture log;
        EXPECT_GT(text.MeasureWidth("开始游戏", 21, sdl::Weight::regular), 0) << file;
        Drawn drawn = Draw(text, renderer.get(), target.get(), "开始游戏", {.pixelSize = 21});
        EXPECT_GT(drawn.w, 0) << file;
        // Measuring and drawing both need the font, yet together they may warn only once per
        // renderer.
        EXPECT_EQ(log.Count(LogLevel::warning, "using the system font"), 1) << file;
    }
    std::filesystem::remove_all(dir);
    TTF_Quit();
}

}  // namespace
