// The canvas scaler on three window shapes, drawn through the SDL backend offscreen: a stretched
// backdrop covers every pixel, a top-anchored band sits at the top edge, a bottom button at the
// bottom edge (inside the safe area), the board stays centred and whole, and a press lands on
// what is drawn where it is pressed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// Sky is the camera's background and should be hidden entirely by the backdrop, so one pixel of it
// means a gap. The other colours each mark one element.
constexpr Color sky = Color::Hex(0x101820);
constexpr Color backdrop = Color::Hex(0x3a7bd5);
constexpr Color band = Color::Hex(0xf2c14e);
constexpr Color buttonColor = Color::Hex(0xe4572e);
constexpr Color board = Color::Hex(0x55aa55);
// Canvas units, turned into pixels through Scale(). The button spans 40 to 190 units above the
// bottom of its parent.
constexpr float bandHeight = 200, buttonBottom = 40, buttonHeight = 150;
constexpr Vector2 boardSize{10, 16};  // world units: most of the reference area

// The anchors span the whole parent and the size is added to that span, so a size of zero gives
// exactly the parent's rect, whatever the window's shape.
GameObject& Stretched(GameObject& parent, const char* name) {
    GameObject& o = parent.CreateChild(name);
    auto& rt = o.AddComponent<RectTransform>(Vector2{0, 0});
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    return o;
}

// The button's listener keeps the clicks pointer, so the counter must outlive any press delivered
// to this world.
void Build(World& world, int* clicks) {
    GameObject& cam = world.CreateObject("GameCamera");
    auto& c = cam.AddComponent<Camera>();
    c.orthographicSize = 11.05f;
    c.backgroundColor = sky;

    GameObject& back = world.CreateObject("Backdrop");
    // Order -1 puts the backdrop behind the board's sprite, and the UI canvas at 10 goes in front
    // of it.
    back.AddComponent<Canvas>().sortingOrder = -1;
    Stretched(back, "bg").AddComponent<Image>().color = backdrop;

    GameObject& tile = world.CreateObject("Board");
    auto& sprite = tile.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Resources::LoadSprite("Prefabs/whiteBg"));
    sprite.SetSize(boardSize);
    sprite.SetColor(board);

    GameObject& ui = world.CreateObject("UI");
    ui.AddComponent<Canvas>().sortingOrder = 10;
    // The band and the button hang under this object, so safe area insets move them. The backdrop
    // has its own canvas without a SafeArea and keeps filling the window.
    GameObject& safe = Stretched(ui, "Safe");
    safe.AddComponent<SafeArea>();
    GameObject& top = safe.CreateChild("TopBand");
    // Width 0 on anchors from 0 to 1 means the full parent width. With anchors and pivot at the
    // top, the 200 units of height extend downwards from the edge.
    auto& trt = top.AddComponent<RectTransform>(Vector2{0, bandHeight});
    trt.anchorMin = {0, 1};
    trt.anchorMax = {1, 1};
    trt.pivot = {0.5f, 1};
    top.AddComponent<Image>().color = band;

    GameObject& bottom = safe.CreateChild("BottomButton");
    bottom.SetLocalPosition({0, buttonBottom, 0});
    auto& brt = bottom.AddComponent<RectTransform>(Vector2{400, buttonHeight});
    // Anchor and pivot both sit at the bottom centre, so the local y of 40 is the gap under the
    // button's lower edge.
    brt.anchorMin = brt.anchorMax = {0.5f, 0};
    brt.pivot = {0.5f, 0};
    bottom.AddComponent<Image>().color = buttonColor;
    bottom.AddComponent<Button>().onClick.AddListener([clicks] { ++*clicks; });
}

// The name goes into both the test name and the screenshot path, so it must differ between shapes.
struct Shape {
    const char* name;
    int w, h;
};

class WindowShape : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = GetParam().w;
        options.height = GetParam().h;
        auto backend = std::make_unique<SdlBackend>(options);
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        // The lambda hands Build the fixture's own counter, which starts at zero for each test
        // because gtest makes a new fixture every time.
        engine_->RegisterScene(0, "Shapes", [this](World& w) { Build(w, &clicks_); });
        engine_->LoadSceneNow(0);
        engine_->Step();
    }
    // The insets are static state of Screen and outlast the engine; left set, they would shift the
    // layout of the next test.
    void TearDown() override { Screen::SetSafeAreaInsets(0, 0, 0, 0); }
    // Reads the frame last drawn, so step the engine after any change. It returns a value, which
    // rules out gtest's ASSERT macros here. The tag keeps the safe area picture from overwriting
    // the plain one.
    SdlFrame Read(const std::string& tag) {
        SdlFrame f;
        EXPECT_TRUE(sdl_->ReadPixels(f.argb, f.w, f.h));
        sdl_->SaveScreenshot("/tmp/tt_shape_" + std::string(GetParam().name) + tag + ".png");
        return f;
    }
    float Scale() const { return Screen::CanvasScale(); }

    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
    int clicks_ = 0;
};

TEST_P(WindowShape, BackdropCoversEveryPixelAndTheBoardStaysCentredAndWhole) {
    SdlFrame f = Read("");
    ASSERT_EQ(f.w, GetParam().w);
    ASSERT_EQ(f.h, GetParam().h);
    Rect all{0, 0, float(f.w), float(f.h)};
    EXPECT_EQ(f.Count(all, sky, 8), 0) << "no pixel shows the bare window";
    EXPECT_EQ(f.Count(all, Color::black(), 8), 0) << "no black bars";
    // The board: its edges inside the window, as far from the left as from the right edge.
    int row = f.h / 2, left = 0, right = f.w - 1;
    while (left < f.w && !f.NearAt(left, row, board, 20)) ++left;
    while (right > 0 && !f.NearAt(right, row, board, 20)) --right;
    // Each scan stops at the first board pixel from its side, or runs to the far end if there is
    // none, which fails here. Equal gaps mean centred: in a 540 pixel row, left 53 and right 486
    // leave 53 on both sides.
    ASSERT_LT(left, right);
    EXPECT_GT(left, 0);
    EXPECT_LT(right, f.w - 1);
    EXPECT_NEAR(left, f.w - 1 - right, 2);
    // The camera shows 2 * 11.05 = 22.1 units over the viewport's height. At 960 pixels that is
    // 43.4 a unit, so the 10 unit board is about 434 pixels wide and must measure at least 391.
    float ppu = Screen::Viewport().h / 22.1f;
    float width = float(right - left + 1) / ppu;  // the picture has a thin transparent margin
    EXPECT_GT(width, boardSize.x * 0.9f) << "the board is not cut or squeezed";
    EXPECT_LE(width, boardSize.x + 0.05f);
    // A quarter of the board's width left of centre: 2.5 units, well within its half width of 5.
    // The column has to pass beside the bottom button, whose colour open() does not accept and
    // which would stop the upward scan too early.
    int column = f.w / 2 - int(boardSize.x * ppu / 4), top = 0, bottom = f.h - 1;
    // The picture's lower edge is a darker shade: look for where the backdrop ends.
    auto open = [&](int y) {
        // The band lies between the window's top and the board, so the downward scan must pass
        // through it as well.
        return f.NearAt(column, y, backdrop, 30) || f.NearAt(column, y, band);
    };
    while (top < f.h && open(top)) ++top;
    while (bottom > 0 && open(bottom)) --bottom;
    EXPECT_GT(top, 0);
    EXPECT_LT(bottom, f.h - 1);
    EXPECT_NEAR(top, f.h - 1 - bottom, 2);
}

TEST_P(WindowShape, TopBandSitsAtTheTopEdgeAndTheButtonAtTheBottomEdge) {
    SdlFrame f = Read("");
    // Products are cut to whole pixels, so the samples stay 2 or 3 pixels off each computed edge.
    int bandPx = int(bandHeight * Scale());
    for (int x : {1, f.w / 4, f.w / 2, f.w - 2}) {
        EXPECT_TRUE(f.NearAt(x, 0, band)) << "x " << x;
        EXPECT_TRUE(f.NearAt(x, bandPx - 2, band)) << "x " << x;
        EXPECT_FALSE(f.NearAt(x, bandPx + 2, band)) << "x " << x;
    }
    // Canvas heights count up from the bottom and pixel rows down from the top. At a scale of 0.5
    // in 960 rows, the button's top is 960 - 95 = 865 and its lower edge 960 - 20 = 940.
    int buttonTop = f.h - int((buttonBottom + buttonHeight) * Scale());
    int buttonLow = f.h - int(buttonBottom * Scale());
    EXPECT_TRUE(f.NearAt(f.w / 2, buttonTop + 3, buttonColor));
    EXPECT_TRUE(f.NearAt(f.w / 2, buttonLow - 3, buttonColor));
    // Backdrop just under the button and on the last row shows that the 40 unit gap is really
    // there.
    EXPECT_TRUE(f.NearAt(f.w / 2, buttonLow + 3, backdrop));
    EXPECT_TRUE(f.NearAt(f.w / 2, f.h - 1, backdrop));

    // Pressed where it is drawn, it clicks; a press on the backdrop beside it does nothing.
    engine_->InjectPress({float(f.w) / 2, float(buttonTop + 10)});
    engine_->InjectRelease();
    engine_->Step();
    engine_->Step();
    EXPECT_EQ(clicks_, 1);
    // Ten pixels above the button's top edge. The counter is not reset, so staying at 1 means this
    // press added nothing.
    engine_->InjectPress({float(f.w) / 2, float(buttonTop - 10)});
    engine_->InjectRelease();
    engine_->Step();
    engine_->Step();
    EXPECT_EQ(clicks_, 1);
}

TEST_P(WindowShape, SafeAreaKeepsTheBandAndButtonClearOfTheNotch) {
    constexpr float notch = 90, home = 60;  // window pixels
    // Given in window pixels, so the checks below add notch and home unscaled, and scale only the
    // band and the button.
    Screen::SetSafeAreaInsets(0, notch, 0, home);
    // SetUp has already drawn a frame without insets; this step lays out and draws again with
    // them.
    engine_->Step();
    SdlFrame f = Read("_safe");
    int bandPx = int(bandHeight * Scale());
    EXPECT_TRUE(f.NearAt(3, int(notch) - 3, backdrop)) << "the backdrop still fills the notch";
    EXPECT_TRUE(f.NearAt(3, int(notch) + 3, band));
    EXPECT_TRUE(f.NearAt(3, int(notch) + bandPx - 3, band));
    // The inset comes on top of the button's own gap: at a scale of 0.5 in 960 rows, 960 - 60 - 20
    // = 880.
    int buttonLow = f.h - int(home) - int(buttonBottom * Scale());
    EXPECT_TRUE(f.NearAt(f.w / 2, buttonLow - 3, buttonColor));
    EXPECT_FALSE(f.NearAt(f.w / 2, buttonLow + 3, buttonColor));
}

// Runs the three tests above on each shape. Gtest takes only letters, digits and underscores in a
// parameter's name, hence 19_5x9 for 19.5:9.
INSTANTIATE_TEST_SUITE_P(Shapes, WindowShape,
                         ::testing::Values(Shape{"phone_9x16", 540, 960},
                                           Shape{"phone_19_5x9", 540, 1170},
                                           Shape{"desktop_16x9", 960, 540}),
                         [](const auto& shape) { return std::string(shape.param.name); });

}  // namespace
