// The reference canvas comes from the game's configuration: the screen math, a stretched widget
// and a canvas of its own resolution all follow the size the engine was handed.
#include <gtest/gtest.h>

#include <memory>

#include "engine/AppConfig.h"
#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/headless/HeadlessBackend.h"

namespace {

struct Configured {
    std::unique_ptr<Engine> engine;
    GameObject* stretched = nullptr;

    Configured(Vector2 reference, Vector2 window) {
        AppConfig app = GameAppConfig();
        app.referenceSize = reference;
        engine = std::make_unique<Engine>(std::make_unique<HeadlessBackend>(window),
                                          Engine::Options{.app = app});
        engine->RegisterScene(0, "Canvas", [this](World& w) {
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>(Vector2{100, 100});
            stretched = &canvas.CreateChild("Stretched");
            auto& rt = stretched->AddComponent<RectTransform>(Vector2{0, 0});
            rt.anchorMin = {0, 0};
            rt.anchorMax = {1, 1};
        });
        engine->LoadSceneNow(0);
        engine->Step();
    }
    Rect StretchedRect() const { return stretched->GetComponent<RectTransform>()->CanvasRect(); }
};

TEST(AppConfig, TheReferenceSizeHandedInFramesTheCanvas) {
    struct Case {
        Vector2 reference, window;
        Rect canvas;          // the whole window in reference units
        Vector2 cornerPixel;  // where the reference area's upper-right corner lands
    } cases[] = {
        // Same shape as the window: the reference area fills it.
        {{1000, 2000}, {500, 1000}, {-500, -1000, 1000, 2000}, {500, 0}},
        // A square window: the height fits, the width reaches beyond the reference area.
        {{1000, 2000}, {500, 500}, {-1000, -1000, 2000, 2000}, {375, 0}},
        // A wide reference on a tall window: the width fits.
        {{2000, 1000}, {400, 800}, {-1000, -2000, 2000, 4000}, {400, 300}},
    };
    for (const Case& c : cases) {
        Configured t(c.reference, c.window);
        SCOPED_TRACE(testing::Message() << c.reference.x << "x" << c.reference.y << " on "
                                        << c.window.x << "x" << c.window.y);
        EXPECT_EQ(Screen::ReferenceSize(), c.reference);
        Rect r = t.StretchedRect();
        EXPECT_FLOAT_EQ(r.x, c.canvas.x);
        EXPECT_FLOAT_EQ(r.y, c.canvas.y);
        EXPECT_FLOAT_EQ(r.w, c.canvas.w);
        EXPECT_FLOAT_EQ(r.h, c.canvas.h);
        Vector2 corner = Screen::CanvasToScreen({c.reference.x / 2, c.reference.y / 2});
        EXPECT_FLOAT_EQ(corner.x, c.cornerPixel.x);
        EXPECT_FLOAT_EQ(corner.y, c.cornerPixel.y);
    }
}

TEST(AppConfig, AnEngineMadeInsideAnotherHandsItsCanvasBack) {
    Configured outer({1000, 2000}, {500, 1000});
    {
        Configured inner({2000, 1000}, {500, 1000});
        EXPECT_EQ(Screen::ReferenceSize(), (Vector2{2000, 1000}));
    }
    EXPECT_EQ(Screen::ReferenceSize(), (Vector2{1000, 2000}));
    EXPECT_FLOAT_EQ(Screen::CanvasScale(), 0.5f);
}

TEST(AppConfig, TheGameCanvasIsThePortraitPhoneItWasAuthoredFor) {
    EXPECT_EQ(GameAppConfig().referenceSize, (Vector2{1242, 2208}));
    EXPECT_EQ(GameAppConfig().worldCamera, "GameCamera");
    // An engine made without options takes the game's configuration.
    Engine engine(std::make_unique<HeadlessBackend>(Vector2{621, 1104}));
    EXPECT_EQ(Screen::ReferenceSize(), (Vector2{1242, 2208}));
    EXPECT_FLOAT_EQ(Screen::CanvasScale(), 0.5f);
}

}  // namespace
