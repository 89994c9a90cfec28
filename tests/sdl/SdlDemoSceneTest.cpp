// The demo's button answers taps routed through the engine's UI events.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "scenes/DemoScene.h"

// Loads the demo scene, finds the button and its label by name, and taps screen points worked out
// from the button's canvas position. The miss comes first, so a count of 1 after the first hit
// also shows that the miss added nothing.
TEST(SdlDemoScene, ButtonLabelCountsClicksAndTapsBesideItDoNothing) {
    TestEngine t;
    scenes::RegisterDemo(t.engine());
    t.engine().LoadSceneNow(scenes::demoScene);
    t.Step();
    GameObject& button = *t.world().Find("Canvas")->Find("Button");
    const Text& label = *button.Find("Text")->GetComponent<Text>();
    ASSERT_EQ(label.text(), "点我");
    Vector2 on = Screen::CanvasToScreen({button.position().x, button.position().y});
    Vector2 beside = Screen::CanvasToScreen({button.position().x + 400, button.position().y});

    t.backend().Tap(beside);
    t.Step(3);
    EXPECT_EQ(label.text(), "点我");
    t.backend().Tap(on);
    t.Step(3);
    EXPECT_EQ(label.text(), "点了 1 次");
    t.backend().Tap(on);
    t.Step(3);
    EXPECT_EQ(label.text(), "点了 2 次");
}
