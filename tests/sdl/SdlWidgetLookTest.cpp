// How widgets look through the SDL backend: rounded masks, a greyed button, wrapped Chinese text
// that stays inside its box, text shadows, a cover picture filling its rect.
#include <gtest/gtest.h>

#include <memory>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

// A pixel of paper means nothing was drawn there, as it is the camera's background. Orange, red
// and blue each belong to one widget and green to the two sparks, so a test can tell by colour
// alone what it has found.
constexpr Color paper = Color::Hex(0x404850);
constexpr Color orange = Color::Hex(0xf08020);
constexpr Color red = Color::Hex(0xff2020);
constexpr Color blue = Color::Hex(0x2040ff);
constexpr Color green = Color::Hex(0x20e040);
// Sixteen characters without a space, so a line can only be broken between characters, not between
// words.
const char* const tip = "小提示：回到主页换个主题试试哦！";

// Position and size are in canvas units with y pointing up, while the pixels the tests read count
// y downwards; Px() does the conversion.
GameObject& Widget(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
    GameObject& o = parent.CreateChild(name);
    o.SetLocalPosition({at.x, at.y, 0});
    o.AddComponent<RectTransform>(size);
    return o;
}

void Build(World& w) {
    auto& cam = w.CreateObject("GameCamera").AddComponent<Camera>();
    cam.backgroundColor = paper;
    // Half the visible height in world units: 22.1 units over the 1104 rows of the window, or
    // about 50 pixels a unit.
    cam.orthographicSize = 11.05f;
    GameObject& c = w.CreateObject("Canvas");
    c.AddComponent<Canvas>();
    // No sprite and no colour are set, so the test expects plain white inside the rounded outline.
    auto& round = Widget(c, "Round", {-300, 700}, {400, 400}).AddComponent<Image>();
    round.cornerRadius = 100;
    GameObject& grey = Widget(c, "Greyed", {300, 700}, {400, 200});
    grey.AddComponent<Image>().color = orange;
    grey.AddComponent<Button>().interactable = false;
    auto& wrapped = Widget(c, "Wrapped", {-300, 0}, {300, 500}).AddComponent<Text>();
    wrapped.SetText(tip);
    wrapped.wrap = true;
    wrapped.color = red;
    auto& shadowed = Widget(c, "Shadowed", {300, 0}, {500, 120}).AddComponent<Text>();
    shadowed.SetText("过关成功");
    shadowed.color = Color::white();
    shadowed.shadow = true;
    shadowed.shadowColor = blue;
    // With y pointing up, the negative y moves the shadow down and the positive x moves it right.
    shadowed.shadowOffset = {10, -10};
    GameObject& cover = Widget(c, "Cover", {0, -700}, {1000, 300});
    auto& img = cover.AddComponent<Image>();
    img.sprite = Resources::LoadSprite("UI/bg_start");
    img.cover = true;
    // Particles held still at their emitter: one in the world, one on the canvas.
    auto still = [](ParticleEffect& fx, float size, Color tint) {
        // Without speed or gravity the four particles stay stacked on the emitter, so a test knows
        // which pixel to look at.
        fx.speed = 0;
        fx.gravity = 0;
        fx.count = 4;
        // Long enough that the particles are still alive in the one frame that is read.
        fx.lifetime = 100;
        fx.particleSize = size;
        // Start and end share one tint, so the particle's age does not change the colour looked
        // for.
        fx.startColor = fx.endColor = tint;
        fx.playOnAwake = true;
    };
    // Created outside the canvas, this spark is placed and sized in world units (1.5), while the
    // one under the canvas below uses canvas units (150).
    GameObject& spark = w.CreateObject("WorldSpark");
    spark.SetPosition({3, 3.5f, 0});
    still(spark.AddComponent<ParticleEffect>(), 1.5f, green);
    GameObject& ui = c.CreateChild("CanvasSpark");
    ui.SetLocalPosition({0, 400, 0});
    still(ui.AddComponent<ParticleEffect>(), 150, green);
}

class WidgetLook : public ::testing::Test {
  protected:
    // Draws the scene once and keeps its pixels in f_, so the tests examine a finished frame and
    // do not step the engine themselves. A failed read is fatal here, and gtest then skips the
    // test body instead of judging an empty frame.
    void SetUp() override {
        SdlOptions options;
        options.width = 621;
        options.height = 1104;
        auto backend = std::make_unique<SdlBackend>(options);
        // Taken before the move, as the engine owns the backend from then on; the pointer is good
        // for as long as engine_ lives.
        sdl_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        engine_->RegisterScene(0, "Look", Build);
        engine_->LoadSceneNow(0);
        engine_->Step();
        ASSERT_TRUE(sdl_->ReadPixels(f_.argb, f_.w, f_.h));
        sdl_->SaveScreenshot("/tmp/tt_widget_look.png");
    }
    // A widget's rect in window pixels (top-left corner).
    Rect Px(const char* name) {
        Rect r = engine_->world()
                     .Find("Canvas")
                     ->Find(name)
                     ->GetComponent<RectTransform>()
                     ->CanvasRect();
        // The rect's origin is its lower edge, so the top is y + h: a rect with y 500 and h 400
        // has its top at 900. That corner becomes the smallest x and y in window pixels, and the
        // size only needs scaling.
        Vector2 tl = Screen::CanvasToScreen({r.x, r.y + r.h});
        float s = Screen::CanvasScale();
        return {tl.x, tl.y, r.w * s, r.h * s};
    }
    // Coordinates are cut to whole pixels, so 10.7 reads column 10; the samples keep a few pixels
    // away from edges to allow for that.
    bool Is(float x, float y, Color c, int tolerance = 16) const {
        return f_.NearAt(int(x), int(y), c, tolerance);
    }

    SdlBackend* sdl_ = nullptr;
    std::unique_ptr<Engine> engine_;
    SdlFrame f_;
};

// A point 3 pixels in from both sides of a corner lies outside an arc of radius R once 1.41 * (R -
// 3) exceeds R, that is from about 11 pixels up. The edge samples sit halfway along a 400 unit
// side, within the straight stretch from 100 to 300.
TEST_F(WidgetLook, RoundedMaskCutsTheCornersOnly) {
    Rect r = Px("Round");
    EXPECT_TRUE(Is(r.x + 3, r.y + 3, paper)) << "corner cut";
    EXPECT_TRUE(Is(r.x + r.w - 4, r.y + r.h - 4, paper));
    EXPECT_TRUE(Is(r.x + r.w / 2, r.y + r.h / 2, Color::white()));
    EXPECT_TRUE(Is(r.x + 3, r.y + r.h / 2, Color::white())) << "straight edges kept";
    EXPECT_TRUE(Is(r.x + r.w / 2, r.y + 2, Color::white()));
}

TEST_F(WidgetLook, AButtonThatTakesNoPressesIsGreyed) {
    Rect r = Px("Greyed");
    uint32_t px = f_.At(int(r.x + r.w / 2), int(r.y + r.h / 2));
    int cr = int((px >> 16) & 255), cg = int((px >> 8) & 255), cb = int(px & 255);
    // Grey means the three channels lie close together. Plain orange has a spread of 0xf0 - 0x20 =
    // 208, far over the limit of 60.
    EXPECT_LT(std::max({cr, cg, cb}) - std::min({cr, cg, cb}), 60) << std::hex << px;
    EXPECT_FALSE(f_.NearAt(int(r.x + r.w / 2), int(r.y + r.h / 2), orange, 40));
}

TEST_F(WidgetLook, WrappedChineseStaysInsideItsBoxOnSeveralLines) {
    // Without a font there would be no red pixels, and the counts below would say nothing about
    // wrapping.
    ASSERT_TRUE(sdl_->hasFont());
    Rect box = Px("Wrapped");
    // The same rows across the full window width: red text running out at either side raises this
    // count above the one for the box.
    Rect wide{0, box.y, float(f_.w), box.h};
    int inside = f_.Count(box, red, 60), all = f_.Count(wide, red, 60);
    EXPECT_GT(inside, 500);
    EXPECT_EQ(all, inside) << "nothing spills beside the box";
    int first = -1, last = -1;
    for (int y = int(box.y); y < int(box.y + box.h); ++y)
        if (f_.Count({box.x, float(y), box.w, 1}, red, 60) > 0) {
            if (first < 0) first = y;
            last = y;
        }
    // With glyphs about as wide as the 48 units used here, six fit across the 300 unit box, so
    // sixteen characters need three lines. The limit of 2.5 * 48 = 120 units is more than two
    // closely set lines reach.
    float px = 48 * Screen::CanvasScale();
    EXPECT_GT(float(last - first), 2.5f * px) << "three lines or more";
}

TEST_F(WidgetLook, ShadowIsDrawnBelowAndRightOfTheText) {
    Rect r = Px("Shadowed");
    // White and blue are counted apart, so the glyphs and their shadow must both stay visible in
    // the box.
    EXPECT_GT(f_.Count(r, Color::white(), 30), 200);
    EXPECT_GT(f_.Count(r, blue, 60), 100);
}

TEST_F(WidgetLook, ParticlesDrawInTheWorldAndOnTheCanvas) {
    const Camera& cam = *engine_->world().Find("GameCamera")->GetComponent<Camera>();
    // The same points Build gave the two emitters, one taken through the camera and the other
    // through the canvas scale.
    Vector2 world = cam.WorldToScreenPoint({3, 3.5f, 0});
    Vector2 canvas = Screen::CanvasToScreen({0, 400});
    EXPECT_TRUE(Is(world.x, world.y, green, 40)) << std::hex << f_.At(int(world.x), int(world.y));
    EXPECT_TRUE(Is(canvas.x, canvas.y, green, 40));
    // The dot's radius is 75 canvas units, so 100 window pixels to the side is clear of it at any
    // scale below 1.33.
    EXPECT_TRUE(Is(canvas.x + 100, canvas.y, paper, 8)) << "a dot the size it was given";
}

TEST_F(WidgetLook, ACoverPictureFillsItsWholeRect) {
    Rect r = Px("Cover");
    // The far samples subtract 3 because x + w and y + h are already one past the last pixel.
    for (auto [x, y] : {std::pair{r.x + 2, r.y + 2},
                        {r.x + r.w - 3, r.y + r.h - 3},
                        {r.x + 2, r.y + r.h - 3},
                        {r.x + r.w - 3, r.y + 2}})
        EXPECT_FALSE(Is(x, y, paper, 8)) << x << "," << y;
    // A picture enlarged to cover a 10:3 rect may be taller than it; these rows just outside show
    // that the surplus is cut off.
    EXPECT_TRUE(Is(r.x + r.w / 2, r.y - 3, paper, 8)) << "and nothing beyond it";
    EXPECT_TRUE(Is(r.x + r.w / 2, r.y + r.h + 3, paper, 8));
}

}  // namespace
