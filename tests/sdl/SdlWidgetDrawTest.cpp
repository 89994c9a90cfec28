// What the backend draws beyond the demo: glowing lines, fills, scroll clipping, pressed buttons.
#include <gtest/gtest.h>

#include <memory>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Draws one small scene through the SDL backend and probes single pixels of it. The fixture builds
// the world, steps the engine once and keeps a copy of the frame; the tests turn world or canvas
// points into screen points and compare the colour there. The widgets have flat, distinct colours,
// so a pixel tells what was drawn on top. A test that changes the world has to read the frame
// again, because the stored copy does not follow.
constexpr Color sky = Color::Hex(0x101820);
constexpr Color red = Color::Hex(0xff2020);
constexpr Color green = Color::Hex(0x20e020);
constexpr Color blue = Color::Hex(0x2040ff);
constexpr Color orange = Color::Hex(0xf0a050);

// The position is relative to the parent, so offsets add up: the track at (290, 0) in the list at
// (0, -300) lies at canvas (290, -300).
GameObject& Widget(GameObject& parent, const char* name, Vector3 at, Vector2 size) {
    GameObject& o = parent.CreateChild(name);
    o.SetLocalPosition(at);
    o.AddComponent<RectTransform>(size);
    return o;
}

void Build(World& world, const Material& glow) {
    GameObject& cam = world.CreateObject("GameCamera");
    auto& c = cam.AddComponent<Camera>();
    c.orthographicSize = 11.05f;
    c.backgroundColor = sky;

    GameObject& link = world.CreateObject("Link");
    auto& line = link.AddComponent<LineRenderer>();
    line.SetPosition(0, {-4, 8, 0});
    line.SetPosition(1, {4, 8, 0});
    line.startWidth = line.endWidth = 0.4f;
    line.color = red;
    // The line keeps only the address, so the material must outlive the world; the fixture's glow_
    // is declared before engine_ and destroyed after it.
    line.material = &glow;

    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
    auto& bar = Widget(canvas, "Bar", {0, 300, 0}, {800, 100}).AddComponent<Image>();
    bar.color = green;
    bar.fillMethod = FillMethod::horizontal;
    // The bar runs from x -400 to 400, so half of it ends at 0.
    bar.fillAmount = 0.5f;

    GameObject& view = Widget(canvas, "List", {0, -300, 0}, {600, 300});
    // Means the list's own child, added further down, and not the filled bar of the same name on
    // the canvas.
    view.AddComponent<ScrollRect>().scrollbarPath = "Bar";
    GameObject& port = Widget(view, "Viewport", {}, {600, 300});
    // The content is 1000 high in a view of 300, so unclipped it would reach 350 beyond the view
    // above and below.
    Widget(port, "Content", {}, {500, 1000}).AddComponent<Image>().color = blue;
    auto& track = Widget(view, "Bar", {290, 0, 0}, {20, 300}).AddComponent<Scrollbar>();
    track.handleColor = Color::white();

    GameObject& button = Widget(canvas, "Button", {0, -800, 0}, {400, 150});
    button.AddComponent<Image>().color = orange;
    button.AddComponent<Button>().pressed = true;
}

class SdlWidgetDraw : public ::testing::Test {
  protected:
    void SetUp() override {
        glow_.glow = 1;
        auto backend = std::make_unique<SdlBackend>(SdlOptions{});
        // Taken before the engine becomes the owner; the pointer is good for as long as engine_
        // lives.
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        engine_->RegisterScene(0, "Widgets", [this](World& w) { Build(w, glow_); });
        engine_->LoadSceneNow(0);
        engine_->Step();
        ASSERT_TRUE(sdl_->ReadPixels(frame_.argb, frame_.w, frame_.h));
        sdl_->SaveScreenshot("/tmp/tt_sdl_widgets.png");
    }
    Vector2 Canvas(float x, float y) const { return Screen::CanvasToScreen({x, y}); }
    // Screen coordinates are used as frame pixels without scaling, so the frame must be as large
    // as the window.
    bool Is(Vector2 p, Color c, int tolerance = 12) const {
        return frame_.NearAt(int(p.x), int(p.y), c, tolerance);
    }

    Material glow_;
    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
    SdlFrame frame_;
};

TEST_F(SdlWidgetDraw, LineHasItsWidthAndAFainterGlowAroundIt) {
    const Camera& cam = *engine_->world().Find("GameCamera")->GetComponent<Camera>();
    Vector2 core = cam.WorldToScreenPoint({0, 8, 0});
    // Half the width is 0.2, so the solid line ends at y 8.2 and this point is 0.25 beyond it.
    Vector2 halo = cam.WorldToScreenPoint({0, 8.45f, 0});  // beyond the 0.4 width, inside the glow
    Vector2 clear = cam.WorldToScreenPoint({0, 10, 0});
    EXPECT_TRUE(Is(core, red, 20));
    uint32_t h = frame_.At(int(halo.x), int(halo.y));
    int haloRed = int((h >> 16) & 255);
    // The sky's red is 16 and the line's 255, so a value between 40 and 230 is a blend of the two:
    // neither bare background nor solid line.
    EXPECT_GT(haloRed, 40) << std::hex << h;
    EXPECT_LT(haloRed, 230) << std::hex << h;
    EXPECT_TRUE(Is(clear, sky));
    // The line ends where its points are (plus half its width for the square end).
    EXPECT_TRUE(Is(cam.WorldToScreenPoint({4.1f, 8, 0}), red, 20));
    // The square end reaches x 4.2. For a check that must fail, the wide tolerance is the stricter
    // one: the pixel may not even come near red.
    EXPECT_FALSE(Is(cam.WorldToScreenPoint({4.9f, 8, 0}), red, 60));
}

TEST_F(SdlWidgetDraw, HalfFilledBarCoversItsLeftHalfOnly) {
    EXPECT_TRUE(Is(Canvas(-390, 300), green));
    EXPECT_TRUE(Is(Canvas(-10, 300), green));
    EXPECT_TRUE(Is(Canvas(10, 300), sky));
    EXPECT_TRUE(Is(Canvas(390, 300), sky));
}

TEST_F(SdlWidgetDraw, ScrollViewClipsItsContentToItsRect) {
    EXPECT_TRUE(Is(Canvas(0, -300), blue));
    // The view reaches 150 either side of y -300, so 140 is just inside and 160 just outside,
    // where the content would still be without clipping.
    EXPECT_TRUE(Is(Canvas(0, -300 + 140), blue));
    EXPECT_TRUE(Is(Canvas(0, -300 + 160), sky)) << "content above the view is cut off";
    EXPECT_TRUE(Is(Canvas(0, -300 - 160), sky)) << "content below the view is cut off";
}

TEST_F(SdlWidgetDraw, ScrollbarHandleShowsTheVisibleShareAndFollowsTheList) {
    // 300 of 1000 shown, from the middle: the handle covers the middle 30 % of the track.
    EXPECT_TRUE(Is(Canvas(290, -300), Color::white(), 20));
    // The handle is 30 % of 300, or 90 long, so it reaches 45 either side of the middle: 35 is on
    // it and 100 is off.
    EXPECT_TRUE(Is(Canvas(290, -300 + 35), Color::white(), 20));
    EXPECT_FALSE(Is(Canvas(290, -300 + 100), Color::white(), 60));
    EXPECT_FALSE(Is(Canvas(290, -300 - 100), Color::white(), 60));
    auto* scroll = engine_->world().Find("Canvas")->Find("List")->GetComponent<ScrollRect>();
    // 0 is the bottom end: the handle then covers 60 to 150 below the track's middle, which
    // includes the point at 140.
    scroll->SetVerticalNormalizedPosition(0);
    engine_->Step();
    ASSERT_TRUE(sdl_->ReadPixels(frame_.argb, frame_.w, frame_.h));
    EXPECT_TRUE(Is(Canvas(290, -300 - 140), Color::white(), 20)) << "at the bottom end";
    EXPECT_FALSE(Is(Canvas(290, -300 + 100), Color::white(), 60));
}

TEST_F(SdlWidgetDraw, PressedButtonIsDrawnDarker) {
    // 240, 160, 80 become 192, 128, 64. The channels move by 16 or more, well over the tolerance
    // of 6, so neither state can pass for the other.
    Color darker{orange.r * 0.8f, orange.g * 0.8f, orange.b * 0.8f, 1};
    EXPECT_TRUE(Is(Canvas(0, -800), darker, 6));
    engine_->world().Find("Canvas")->Find("Button")->GetComponent<Button>()->pressed = false;
    // No Step comes before this read, so the check relies on ReadPixels drawing the world as it
    // stands now.
    ASSERT_TRUE(sdl_->ReadPixels(frame_.argb, frame_.w, frame_.h));
    EXPECT_TRUE(Is(Canvas(0, -800), orange, 6));
}

}  // namespace
