// Nine-slice pictures keep their corners at their own size whatever the rect, and the border comes
// from the sidecar next to the picture (a broken sidecar is reported, the picture drawn whole).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <utility>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Draws one picture three times in a single scene through the SDL backend, reads the finished
// frame back into memory and compares blocks of its pixels. The fixture does all the drawing in
// its set-up, so the test body only looks at the stored frame. A separate test needs no engine: it
// fills a scratch asset folder, points the global resource root at it, and checks the borders read
// and the errors logged. That root is shared state, so it is put back at the end.
constexpr Color grey = Color::Hex(0x808890);

// UI/panel at two sizes, sliced, and once unsliced; the window is the reference size (scale 1).
class NineSlice : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = 1242;
        options.height = 2208;
        auto backend = std::make_unique<SdlBackend>(options);
        // Taken before the move: the engine owns the backend from then on, and this plain pointer
        // is good only while the engine lives.
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        engine_->RegisterScene(0, "Slices", [](World& w) {
            GameObject& cam = w.CreateObject("GameCamera");
            cam.AddComponent<Camera>().backgroundColor = grey;
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            // With the rects centred on these points, Small spans x -550 to -50 and Whole 50 to
            // 550, both at y 550 to 850, while Large ends at y 350, so no picture paints over
            // another's corners.
            auto add = [&](const char* name, Vector2 at, Vector2 size, ImageType type) {
                GameObject& o = canvas.CreateChild(name);
                o.SetLocalPosition({at.x, at.y, 0});
                o.AddComponent<RectTransform>(size);
                auto& img = o.AddComponent<Image>();
                img.sprite = Resources::LoadSprite("UI/panel");
                img.type = type;
            };
            add("Small", {-300, 700}, {500, 300}, ImageType::sliced);
            add("Large", {0, -100}, {1000, 900}, ImageType::sliced);
            add("Whole", {300, 700}, {500, 300}, ImageType::simple);
        });
        engine_->LoadSceneNow(0);
        engine_->Step();
        ASSERT_TRUE(sdl_->ReadPixels(frame_.argb, frame_.w, frame_.h));
        sdl_->SaveScreenshot("/tmp/tt_nine_slice.png");
    }
    // The top-left corner of a widget in window pixels.
    Vector2 TopLeft(const char* name) {
        Rect r = engine_->world()
                     .Find("Canvas")
                     ->Find(name)
                     ->GetComponent<RectTransform>()
                     ->CanvasRect();
        // Canvas y grows upward and r.y is the bottom edge, so the top is r.y + r.h; for Small
        // that is 550 + 300 = 850.
        return Screen::CanvasToScreen({r.x, r.y + r.h});
    }
    // Pixels of the corner block of `a` that differ from the same pixel of `b`'s corner block.
    int CornerDifferences(const char* a, const char* b, int size) {
        Vector2 pa = TopLeft(a), pb = TopLeft(b);
        int differ = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                uint32_t u = frame_.At(int(pa.x) + x, int(pa.y) + y);
                uint32_t v = frame_.At(int(pb.x) + x, int(pb.y) + y);
                // Blue, green and red are compared, the top byte is not. A difference of 8 in a
                // channel passes and 9 counts, once per pixel however many channels are off.
                for (int shift : {0, 8, 16})
                    if (std::abs(int((u >> shift) & 255) - int((v >> shift) & 255)) > 8) {
                        ++differ;
                        break;
                    }
            }
        return differ;
    }

    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
    SdlFrame frame_;
};

TEST_F(NineSlice, CornersKeepTheirSizeAtAnyRectSize) {
    const Sprite* panel = Resources::LoadSprite("UI/panel");
    ASSERT_NE(panel, nullptr);
    // A border of zero would make the compared block empty, and the equality below would pass
    // without looking at a pixel.
    ASSERT_GT(panel->border.left, 40) << "UI/panel.png.json gives the border";
    ASSERT_GT(panel->border.top, 40);
    // The smaller side keeps the square block within the unstretched corner both ways. For a
    // corner of 40 the block has 1600 pixels, and the unsliced picture must differ in more than
    // 80.
    int corner = int(std::min(panel->border.left, panel->border.top));
    EXPECT_EQ(CornerDifferences("Small", "Large", corner), 0);
    // Drawn whole, the same picture squeezes its corner: the comparison can tell.
    EXPECT_GT(CornerDifferences("Small", "Whole", corner), corner * corner / 20);
    // The card's white middle fills the large rect.
    Vector2 mid = Screen::CanvasToScreen({0, -100});
    EXPECT_TRUE(frame_.NearAt(int(mid.x), int(mid.y), Color::white(), 30))
        << std::hex << frame_.At(int(mid.x), int(mid.y));
}

TEST(SpriteBorder, ReadFromTheSidecarAndABrokenOneIsReportedOnce) {
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / ("tt-border-" + std::to_string(::getpid()));
    fs::create_directories(root / "UI");
    const fs::path picture = fs::path(TT_SOURCE_DIR) / "assets/UI/panel.png";
    // Borders that cannot slice the 256 x 256 picture: drawn unsliced, each said once.
    const std::pair<const char*, const char*> unfit[] = {
        {"wide", R"({"border": [200, 0, 100, 0]})"},
        {"tall", R"({"border": [0, 5000, 0, 5000]})"},
        {"beyondFloat", R"({"border": [1e39, 0, 0, 0]})"},
    };
    for (const char* name : {"good", "broken", "none", "wide", "tall", "beyondFloat"})
        fs::copy_file(picture, root / "UI" / (std::string(name) + ".png"));
    // The temporary stream closes at the end of the statement, so the text is on disk before any
    // sprite loads.
    std::ofstream(root / "UI/good.png.json") << R"({"border": [10, 20, 30, 40]})";
    std::ofstream(root / "UI/broken.png.json") << R"({"border": [10, 20]})";
    for (auto [name, text] : unfit)
        std::ofstream(root / "UI" / (std::string(name) + ".png.json")) << text;
    fs::path oldRoot = Resources::Root();
    Resources::SetRoot(root);
    {
        LogCapture log;
        const Sprite* good = Resources::LoadSprite("UI/good");
        ASSERT_NE(good, nullptr);
        EXPECT_EQ(good->border.left, 10);
        EXPECT_EQ(good->border.bottom, 20);
        EXPECT_EQ(good->border.right, 30);
        EXPECT_EQ(good->border.top, 40);
        const Sprite* broken = Resources::LoadSprite("UI/broken");
        ASSERT_NE(broken, nullptr) << "the picture still loads";
        EXPECT_EQ(broken->border.left, 0);
        // Loaded a second time so that the count below shows the error is not repeated.
        Resources::LoadSprite("UI/broken");
        EXPECT_EQ(log.Count(LogLevel::error, "broken.png.json"), 1);
        const Sprite* none = Resources::LoadSprite("UI/none");
        ASSERT_NE(none, nullptr);
        EXPECT_EQ(none->border.top, 0);
        // Checked ahead of the loop, whose sprites log errors of their own.
        EXPECT_EQ(log.Count(LogLevel::error, ""), 1);
        for (auto [name, text] : unfit) {
            const Sprite* sprite = Resources::LoadSprite("UI/" + std::string(name));
            ASSERT_NE(sprite, nullptr) << name;
            EXPECT_EQ(sprite->border.left + sprite->border.bottom + sprite->border.right +
                          sprite->border.top,
                      0)
                << name;
            EXPECT_EQ(log.Count(LogLevel::error, std::string(name) + ".png.json"), 1) << name;
        }
    }
    Resources::SetRoot(oldRoot);
    // Drops the sprites loaded from the scratch folder, so a later test cannot be handed one. The
    // sprite pointers above are out of scope by now.
    Resources::ClearCache();
    fs::remove_all(root);
}

}  // namespace
