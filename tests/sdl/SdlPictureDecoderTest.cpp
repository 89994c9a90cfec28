// Pictures decoded on worker threads: the same pixels as on the frame thread, the pictures a scene
// shows found before it draws, and a missing or damaged file reported once without a stall.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>

#include "TestEngine.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/SceneFileFixture.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SdlPictureDecoder.h"
#include "platform/sdl/SdlTextures.h"

namespace {

std::string AssetFile(const char* path) { return (Resources::Root() / path).string(); }

// Pixels in one format, for comparing pictures whatever format each was decoded in.
std::vector<Uint32> Argb(SDL_Surface* s) {
    sdl::Surface wide(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
    std::vector<Uint32> out(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&out[size_t(y) * size_t(s->w)],
                    static_cast<const Uint8*>(wide->pixels) + size_t(y) * size_t(wide->pitch),
                    size_t(s->w) * 4);
    return out;
}

// Bounded, so that a decoder that never finishes fails instead of hanging.
bool WaitUntil(const std::function<bool()>& done) {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

struct Case {
    const char* file;
    bool opaque;
};

TEST(PictureDecoder, WorkersGiveThePixelsTheFrameThreadWouldDecode) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    // A palette backdrop, a three-byte one, pictures with alpha and a nine-sliced widget.
    const Case cases[] = {{"Animal/Animal.png", true},   {"UI/bg_start.png", true},
                          {"Animal/huli.png", false},    {"Animal/theme.png", false},
                          {"UI/btn_primary.png", false}, {"Fruit/Fruit.png", true}};
    sdl::PictureDecoder decoder(3);
    for (const Case& c : cases) decoder.Prefetch(AssetFile(c.file));
    // Every picture is decoded by a worker before any is taken.
    ASSERT_TRUE(WaitUntil([&] { return decoder.decoded() == std::size(cases); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        sdl::DecodedPicture off = decoder.Take(AssetFile(c.file));
        sdl::Surface here(IMG_Load(AssetFile(c.file).c_str()));
        ASSERT_TRUE(off.pixels);
        ASSERT_TRUE(here);
        EXPECT_EQ(off.opaque, c.opaque);
        ASSERT_EQ(off.pixels->w, here->w);
        ASSERT_EQ(off.pixels->h, here->h);
        EXPECT_TRUE(Argb(off.pixels.get()) == Argb(here.get()));
        // Textures are made from four bytes a pixel without a further conversion; a backdrop's
        // copy at the size shown is scaled from its few bytes a pixel, so it stays as decoded.
        int bytes = long(here->w) * here->h < sdl::largePicture ? 4 : here->format->BytesPerPixel;
        EXPECT_EQ(off.pixels->format->BytesPerPixel, bytes);
    }
    EXPECT_EQ(decoder.waiting(), 0u);
}

TEST(PictureDecoder, AMissingFileIsAnErrorAndPicturesNeverTakenAreDropped) {
    sdl::PictureDecoder decoder(2);
    std::string missing = AssetFile("Animal/no-such-picture.png");
    decoder.Prefetch(missing);
    decoder.Prefetch(AssetFile("Animal/huli.png"));
    decoder.Prefetch(AssetFile("UI/bg_start.png"));
    sdl::DecodedPicture gone = decoder.Take(missing);
    EXPECT_FALSE(gone.pixels);
    EXPECT_FALSE(gone.error.empty());
    // The two never taken are let go, whether still queued, being decoded or done.
    decoder.DropUntaken();
    EXPECT_EQ(decoder.waiting(), 0u);
    EXPECT_EQ(decoder.decoded(), 0u);
    // A dropped picture asked for again is decoded again.
    EXPECT_TRUE(decoder.Take(AssetFile("Animal/huli.png")).pixels);
}

// A backdrop comes from the workers with the copy a texture cache would scale on the frame thread
// to draw it covering the output; a small picture, a copy no smaller, or a picture decoded on the
// asking thread comes without one.
TEST(PictureDecoder, ALargePictureComesWithTheCopyThatCoversTheOutput) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    struct FitCase {
        const char* file;
        SDL_Point cover;
        SDL_Point fitted;  // {0, 0}: none
    } cases[] = {
        {"Animal/Animal.png", {540, 960}, {540, 960}},    // palette, the window's shape
        {"UI/bg_start.png", {540, 960}, {540, 960}},      // three bytes a pixel
        {"Animal/Animal.png", {720, 1000}, {720, 1280}},  // wider: cut at top and bottom
        {"Animal/Animal.png", {1000, 1000}, {0, 0}},      // not half the pixels: drawn whole
        {"Animal/Animal.png", {0, 0}, {0, 0}},            // no output given
        {"Animal/huli.png", {100, 100}, {0, 0}},          // small: drawn at every size as it is
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " covering " + std::to_string(c.cover.x));
        sdl::PictureDecoder decoder(1);
        decoder.Cover(c.cover.x, c.cover.y);
        decoder.Prefetch(AssetFile(c.file));
        ASSERT_TRUE(WaitUntil([&] { return decoder.decoded() == 1; }));
        size_t held = decoder.heldBytes();
        sdl::DecodedPicture picture = decoder.Take(AssetFile(c.file));
        ASSERT_TRUE(picture.pixels);
        size_t pixels = size_t(picture.pixels->pitch) * size_t(picture.pixels->h);
        if (c.fitted.x == 0) {
            EXPECT_FALSE(picture.fitted);
            EXPECT_EQ(held, pixels);
            continue;
        }
        ASSERT_TRUE(picture.fitted);
        EXPECT_EQ(picture.fitted->w, c.fitted.x);
        EXPECT_EQ(picture.fitted->h, c.fitted.y);
        EXPECT_EQ(held, pixels + size_t(picture.fitted->pitch) * size_t(picture.fitted->h));
        sdl::Surface here = sdl::ScaledCopy(picture.pixels.get(), c.fitted.x, c.fitted.y);
        EXPECT_TRUE(Argb(picture.fitted.get()) == Argb(here.get()));
    }
    // Taken before a worker began on it, it is decoded by the taker, who may want another size.
    sdl::PictureDecoder idle(1);
    idle.Cover(540, 960);
    EXPECT_FALSE(idle.Take(AssetFile("Animal/Animal.png")).fitted);
}

// Pictures asked for ahead survive the drops of the scene showing now and are handed to the next
// one as the workers decoded them (only a worker's decode brings the covering copy), a failed one
// with its error; once that scene has come, those it leaves go like any other.
TEST(PictureDecoder, PicturesAskedForAheadWaitForTheirSceneThenGoLikeTheRest) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    sdl::PictureDecoder decoder(2);
    decoder.Cover(540, 960);
    std::string backdrop = AssetFile("Animal/Animal.png");
    std::string missing = AssetFile("Animal/no-such-picture.png");
    std::string unused = AssetFile("Fruit/Fruit.png");
    for (const std::string& file : {backdrop, missing, unused}) decoder.PrefetchAhead(file);
    decoder.Prefetch(AssetFile("Animal/huli.png"));  // the showing scene's, never taken
    ASSERT_TRUE(WaitUntil([&] { return decoder.decoded() == 4; }));
    decoder.DropUntaken();
    decoder.DropUntaken();
    EXPECT_EQ(decoder.waiting(), 3u);
    EXPECT_EQ(decoder.decoded(), 3u);

    decoder.ComingSceneShown();
    sdl::DecodedPicture picture = decoder.Take(backdrop);
    ASSERT_TRUE(picture.pixels);
    EXPECT_TRUE(picture.fitted);
    sdl::DecodedPicture failed = decoder.Take(missing);
    EXPECT_FALSE(failed.pixels);
    EXPECT_FALSE(failed.error.empty());
    decoder.DropUntaken();
    EXPECT_EQ(decoder.waiting(), 0u);
    EXPECT_EQ(decoder.heldBytes(), 0u);
}

// A small file can hold a picture of gigabytes (one of 30000 x 30000 took 18 GB and crashed the
// window's draw): one with more pixels than any the game draws is refused without decoding.
TEST(PictureDecoder, APictureFarLargerThanAnyTheGameDrawsIsRefusedUndecoded) {
    SDL_Init(0);
    IMG_Init(IMG_INIT_PNG);
    const std::string file = (std::filesystem::temp_directory_path() /
                              ("tt-huge-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    {
        sdl::Surface huge(SDL_CreateRGBSurfaceWithFormat(0, 8192, 8192, 8, SDL_PIXELFORMAT_INDEX8));
        ASSERT_TRUE(huge);
        ASSERT_EQ(IMG_SavePNG(huge.get(), file.c_str()), 0);
    }
    sdl::DecodedPicture refused = sdl::PictureDecoder::Decode(file);
    EXPECT_FALSE(refused.pixels);
    EXPECT_NE(refused.error.find("8192 x 8192 pixels"), std::string::npos) << refused.error;
    // The largest the game ships still decodes.
    EXPECT_TRUE(sdl::PictureDecoder::Decode(AssetFile("UI/bg_start.png")).pixels);
    std::filesystem::remove(file);
}

TEST(PicturesNamed, ByShownObjectsLeavesOutHiddenOnesAndSwitchedOffComponents) {
    TestEngine game;
    World& world = game.world();
    auto sprite = [&](const char* name, const char* path) -> SpriteRenderer& {
        auto& r = world.CreateObject(name).AddComponent<SpriteRenderer>();
        r.SetSprite(Resources::LoadSprite(path));
        return r;
    };
    sprite("tile", "Animal/huli");
    sprite("same tile", "Animal/huli");
    sprite("hidden", "Animal/houtou").gameObject().SetActive(false);
    sprite("switched off", "Animal/niutou").SetEnabled(false);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.CreateChild("image").AddComponent<Image>().sprite = Resources::LoadSprite("UI/panel");
    canvas.CreateChild("raw").AddComponent<RawImage>().texture =
        Resources::LoadTexture("Animal/Animal");
    GameObject& panel = canvas.CreateChild("closed panel");
    panel.CreateChild("icon").AddComponent<Image>().sprite = Resources::LoadSprite("UI/dim");
    panel.SetActive(false);

    using Files = std::unordered_set<std::string>;
    Files shown = {AssetFile("Animal/huli.png"), AssetFile("UI/panel.png"),
                   AssetFile("Animal/Animal.png")};
    EXPECT_EQ(sdl::PicturesNamed(world, sdl::Named::byShown), shown);
    Files all = shown;
    all.insert(
        {AssetFile("Animal/houtou.png"), AssetFile("Animal/niutou.png"), AssetFile("UI/dim.png")});
    EXPECT_EQ(sdl::PicturesNamed(world), all);
}

// A scene whose pictures are one good, one damaged and one deleted after it was listed.
TEST(SdlPictureLoading, AMissingOrDamagedPictureIsReportedOnceAndTheRestDraws) {
    ScratchAssets assets;
    namespace fs = std::filesystem;
    fs::path root = Resources::Root();
    fs::create_directories(root / "Broken");
    fs::copy_file(root / "Animal/huli.png", root / "Broken/good.png");
    fs::copy_file(root / "Animal/huli.png", root / "Broken/gone.png");
    std::string damaged;
    {
        std::ifstream in(root / "Animal/huli.png", std::ios::binary);
        damaged.assign(200, '\0');
        in.read(damaged.data(), 200);  // the header and the start of the pixels, then nothing
    }
    assets.Write("Broken/damaged.png", damaged);

    LogCapture log;
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "broken", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
        for (const char* p : {"Broken/good", "Broken/damaged", "Broken/gone"}) {
            auto& r = w.CreateObject(p).AddComponent<SpriteRenderer>();
            r.SetSprite(Resources::LoadSprite(p));
        }
        fs::remove(Resources::Root() / "Broken/gone.png");
    });
    engine.LoadSceneNow(0);
    for (int i = 0; i < 5; ++i) engine.Step();
    EXPECT_EQ(log.Count(LogLevel::warning, "cannot load picture"), 2);
    EXPECT_EQ(log.Count("Broken/damaged.png"), 1);
    EXPECT_EQ(log.Count("Broken/gone.png"), 1);
    EXPECT_GE(sdl.TextureCount(), 1u);
    auto held = sdl.HeldTextures();
    EXPECT_TRUE(std::any_of(held.begin(), held.end(), [](const auto& h) {
        return h.first.find("Broken/good.png") != std::string::npos;
    }));
}

}  // namespace
