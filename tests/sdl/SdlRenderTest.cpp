// The SDL backend draws the demo scene: the Chinese title where its rect is, the tile where the
// camera puts it. Other window shapes: SdlWindowShapesTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "scenes/DemoScene.h"

namespace {

class SdlRender : public ::testing::Test {
  protected:
    void Open(int w, int h) {
        SdlOptions options;
        options.width = w;
        options.height = h;
        auto backend = std::make_unique<SdlBackend>(options);
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        scenes::RegisterDemo(*engine_);
        engine_->LoadSceneNow(scenes::demoScene);
        engine_->Step();
    }
    SdlFrame Read() {
        SdlFrame f;
        EXPECT_TRUE(sdl_->ReadPixels(f.argb, f.w, f.h));
        return f;
    }
    // A widget's rect in window pixels.
    Rect ScreenRect(const char* path) {
        GameObject* o = engine_->world().Find("Canvas")->Find(path);
        Rect c = o->GetComponent<RectTransform>()->CanvasRect();
        Vector2 topLeft = Screen::CanvasToScreen({c.x, c.y + c.h});
        float s = Screen::CanvasScale();
        return {topLeft.x, topLeft.y, c.w * s, c.h * s};
    }
    Camera& camera() { return *engine_->world().Find("GameCamera")->GetComponent<Camera>(); }

    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

TEST_F(SdlRender, DemoShowsTheTitleInsideItsRectAndTheTileUnderTheCamera) {
    Open(540, 960);
    ASSERT_TRUE(sdl_->hasFont()) << "install fonts-noto-cjk";
    SdlFrame f = Read();
    ASSERT_EQ(f.w, 540);
    ASSERT_EQ(f.h, 960);
    ASSERT_TRUE(sdl_->SaveScreenshot("/tmp/tt_sdl_demo.png"));
    std::ifstream png("/tmp/tt_sdl_demo.png", std::ios::binary);
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");

    const Text& title = *engine_->world().Find("Canvas")->Find("Title")->GetComponent<Text>();
    Rect r = ScreenRect("Title");
    int inside = f.Count(r, title.color);
    Rect above{r.x, r.y - r.h, r.w, r.h}, below{r.x, r.y + r.h, r.w, r.h};
    // Seven glyphs of 48 px leave thousands of pixels in the fill colour; none spill out.
    EXPECT_GT(inside, 2000);
    EXPECT_LT(f.Count(above, title.color) + f.Count(below, title.color), inside / 50);
    EXPECT_GT(f.Count(r, title.outlineColor), 300) << "the outline is drawn behind the fill";

    GameObject& tile = *engine_->world().Find("Tile");
    Vector2 c = camera().WorldToScreenPoint(tile.position());
    float ppu = Screen::Viewport().h / (2 * camera().orthographicSize);
    float half = 1.5f * 2 / 2 * ppu;  // the 1.5-unit white face at scale 2
    Color bg = camera().backgroundColor;
    // Between the picture (0.4 of the face, roughly) and the edge of the face it is white.
    EXPECT_TRUE(f.NearAt(int(c.x), int(c.y - half * 0.85f), Color::white()))
        << std::hex << f.At(int(c.x), int(c.y - half * 0.85f));
    EXPECT_TRUE(f.NearAt(int(c.x - half - 4), int(c.y), bg));
    EXPECT_TRUE(f.NearAt(int(c.x + half + 4), int(c.y), bg));
    // The picture covers most of the middle with colours that are neither white nor the sky.
    Rect face{c.x - half * 0.4f, c.y - half * 0.4f, half * 0.8f, half * 0.8f};
    int area = int(face.w * face.h);
    EXPECT_GT(area - f.Count(face, Color::white(), 20) - f.Count(face, bg, 20), area / 3);

    Rect button = ScreenRect("Button");
    EXPECT_TRUE(f.NearAt(int(button.x + 6), int(button.y + 6), Color::Hex(0xff7a45)));
}

}  // namespace
