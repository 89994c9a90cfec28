// A theme's backdrop (an opaque palette picture, so a texture without alpha) on a window large
// enough to draw it at full size, for each renderer a phone or desktop may get: it must cover the
// window once the frame's settled drawing is kept in the layer (on GL it vanished).
#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "SdlFrame.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"

namespace {

constexpr Color sky = Color::Hex(0xff00ff);  // in no backdrop

class GpuBackdrop : public ::testing::TestWithParam<const char*> {};

enum Outcome { covered = 0, missing = 1, unavailable = 3 };

Outcome DrawBackdropFrames(const char* driver) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver);
    SdlOptions options;
    // More than half the picture's pixels: drawn from the full size, not from a smaller copy.
    options.width = 812;
    options.height = 1712;
    std::unique_ptr<SdlBackend> backend;
    try {
        backend = std::make_unique<SdlBackend>(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", driver, e.what());
        return unavailable;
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
    if (!image.sprite) return missing;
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
        if (!sdl->ReadPixels(f.argb, f.w, f.h)) return missing;
        if (frame == 4 && sdl->RendererName() != driver) {
            std::fprintf(stderr, "%s gave way to %s\n", driver, sdl->RendererName().c_str());
            return unavailable;
        }
        if (f.Count({0, 0, float(f.w), float(f.h)}, sky, 8) >= f.w * f.h / 100) {
            std::fprintf(stderr, "frame %d: the backdrop is missing\n", frame);
            return missing;
        }
    }
    return covered;
}

// Each renderer in a process of its own: GL drivers keep allocations the leak checker would
// report at exit, and a GL context is made once per process.
TEST_P(GpuBackdrop, AFullSizeOpaqueBackdropCoversTheWindowFrameAfterFrame) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) std::_Exit(DrawBackdropFrames(GetParam()));
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the drawing process crashed";
    if (WEXITSTATUS(status) == unavailable) GTEST_SKIP() << GetParam() << " is not available here";
    EXPECT_EQ(WEXITSTATUS(status), covered) << GetParam() << ": the backdrop is missing";
}

INSTANTIATE_TEST_SUITE_P(Renderers, GpuBackdrop,
                         ::testing::Values("software", "opengles2", "opengl"),
                         [](const auto& p) { return std::string(p.param); });

}  // namespace
