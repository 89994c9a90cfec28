// A theme's backdrop (an opaque palette picture, so a texture without alpha) on a window large
// enough to draw it at full size, for each renderer a phone or desktop may get: it must cover the
// window once the frame's settled drawing is kept in the layer (on GL it vanished).
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SdlFrame.h"
#include "platform/Engine.h"
#include "platform/Render.h"
#include "platform/RenderState.h"
#include "platform/Resources.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Ui.h"

namespace {

constexpr Color sky = Color::Hex(0xff00ff);  // in no backdrop

class GpuBackdrop : public ::testing::TestWithParam<const char*> {
  protected:
    void TearDown() override { SDL_ResetHint(SDL_HINT_RENDER_DRIVER); }
};

TEST_P(GpuBackdrop, AFullSizeOpaqueBackdropCoversTheWindowFrameAfterFrame) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, GetParam());
    SdlOptions options;
    // More than half the picture's pixels: drawn from the full size, not from a smaller copy.
    options.width = 812;
    options.height = 1712;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(options);
    } catch (const std::exception& e) {
        GTEST_SKIP() << GetParam() << " is not available here: " << e.what();
    }
    SdlBackend* sdl = backend.get();
    Engine engine(std::move(backend));
    World& world = engine.world();
    GameObject& cam = world.CreateObject("GameCamera");
    cam.AddComponent<Camera>().backgroundColor = sky;
    GameObject& back = world.CreateObject("Backdrop");
    back.AddComponent<Canvas>().sortingOrder = -1;
    GameObject& bg = back.CreateChild("bg");
    auto& rt = bg.AddComponent<RectTransform>(Vector2{0, 0});
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    auto& image = bg.AddComponent<Image>();
    image.SetSprite(Resources::LoadSprite("Animal/Animal"));
    image.cover = true;
    ASSERT_NE(image.sprite, nullptr);
    // Something that moves over it every frame, as the level's clock does.
    GameObject& ui = world.CreateObject("UI");
    ui.AddComponent<Canvas>();
    GameObject& bar = ui.CreateChild("bar");
    bar.AddComponent<RectTransform>(Vector2{200, 40});
    bar.AddComponent<Image>().color = Color::Hex(0x20c040);

    SdlFrame f;
    for (int frame = 1; frame <= 12; ++frame) {
        bar.SetLocalPosition({float(frame * 10), 0, 0});
        RenderState::MarkDirty();
        engine.Step();
        if (frame % 4 != 0) continue;
        ASSERT_TRUE(sdl->ReadPixels(f.argb, f.w, f.h));
        if (frame == 4 && sdl->RendererName() != GetParam())
            GTEST_SKIP() << GetParam() << " gave way to " << sdl->RendererName();
        EXPECT_LT(f.Count({0, 0, float(f.w), float(f.h)}, sky, 8), f.w * f.h / 100)
            << "frame " << frame << ": the backdrop is missing";
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, GpuBackdrop,
                         ::testing::Values("software", "opengles2", "opengl"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
