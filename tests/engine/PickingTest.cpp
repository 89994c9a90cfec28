/*
 * Drives a headless engine with scripted presses, and checks which world box or canvas widget
 * answers them. World positions go through the camera to screen pixels and canvas positions
 * through the screen math, so the tests press where things are shown. Input given to the backend
 * takes effect when the engine steps, so each press is followed by a step before its result is
 * checked.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"

namespace {

// Two boxes 1.5 units wide with their centres 3 units apart, which leaves a gap of 1.5 between
// them. The pointers refer to objects in the world of t and are good only as long as those objects
// exist.
struct PickScene {
    TestEngine t{{540, 960}};
    Camera* camera;
    GameObject* left;
    GameObject* right;
    PickScene() {
        GameObject& cam = t.world().CreateObject("GameCamera");
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 11.05f;  // the screen height spans 22.1 units
        left = &t.world().CreateObject("left");
        left->SetLocalPosition({-1.5f, 0, 0});
        left->AddComponent<HitBox>().size = {1.5f, 1.5f};
        right = &t.world().CreateObject("right");
        right->SetLocalPosition({1.5f, 0, 0});
        right->AddComponent<HitBox>().size = {1.5f, 1.5f};
    }
    // Worked out anew at each call, so the point stays right after the window is resized.
    Vector2 ScreenOf(const GameObject& o) const { return camera->WorldToScreenPoint(o.position()); }
};

TEST(Picking, RayHitsTheBoxUnderThePointAndSkipsDisabledOnes) {
    PickScene s;
    EXPECT_EQ(Picking::Raycast(*s.camera, s.ScreenOf(*s.left)), s.left);
    EXPECT_EQ(Picking::Raycast(*s.camera, s.ScreenOf(*s.right)), s.right);
    EXPECT_EQ(Picking::Raycast(*s.camera, {270, 480}), nullptr);  // the gap between them
    // One box is switched off through its component and the other through its whole object; either
    // way the ray must miss it.
    s.left->GetComponent<HitBox>()->SetEnabled(false);
    EXPECT_EQ(Picking::Raycast(*s.camera, s.ScreenOf(*s.left)), nullptr);
    s.right->SetActive(false);
    EXPECT_EQ(Picking::Raycast(*s.camera, s.ScreenOf(*s.right)), nullptr);
}

TEST(Picking, ScreenMappingLetterboxesIntoWideWindows) {
    PickScene s;
    s.t.backend().SetWindowSize({1920, 960});  // landscape window: bars left and right
    // The viewport keeps the 1242 to 2208 shape: at 960 high it is 540 wide, which leaves (1920 -
    // 540) / 2 = 690 pixels on each side.
    Rect v = Screen::Viewport();
    EXPECT_FLOAT_EQ(v.h, 960);
    EXPECT_NEAR(v.w, 960 * 1242.f / 2208.f, 0.01);
    EXPECT_NEAR(v.x, (1920 - v.w) / 2, 0.01);
    EXPECT_EQ(Picking::Raycast(*s.camera, s.ScreenOf(*s.right)), s.right);
    // Screen y runs down from 0 at the top while world y runs up, so the top edge maps to +11.05,
    // half the height in view.
    Vector3 top = s.camera->ScreenToWorldPoint({960, 0});
    EXPECT_NEAR(top.y, 11.05f, 1e-3);
}

TEST(Picking, AWidgetShownAboveTheBoardTakesThePress) {
    PickScene s;
    GameObject& canvas = s.t.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& panel = canvas.CreateChild("pausePanel");
    // As large as the reference canvas, so the panel covers the box wherever it is shown.
    panel.AddComponent<RectTransform>(Vector2{1242, 2208});
    panel.AddComponent<Image>();
    Vector2 at = s.ScreenOf(*s.left);
    s.t.backend().PressDown(at);
    s.t.Step();
    EXPECT_TRUE(Input::PressTakenByUi());
    EXPECT_EQ(Picking::Raycast(*s.camera, at), nullptr);
    // The first press has to end and a step has to pass with the panel hidden, so that the next
    // press is a new one with no widget over it.
    s.t.backend().Release();
    panel.SetActive(false);
    s.t.Step();
    s.t.backend().PressDown(at);
    s.t.Step();
    EXPECT_FALSE(Input::PressTakenByUi());
    EXPECT_EQ(Picking::Raycast(*s.camera, at), s.left);
}

TEST(Ui, ButtonClicksOnReleaseOverItselfOnlyWhenInteractable) {
    TestEngine t;
    GameObject& canvas = t.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& b = canvas.CreateChild("ok");
    b.SetLocalPosition({0, -500, 0});
    b.AddComponent<RectTransform>(Vector2{300, 120});
    b.AddComponent<Image>();
    Button& button = b.AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    // The same canvas position the button was given, turned into pixels.
    Vector2 at = Screen::CanvasToScreen({0, -500});
    t.backend().Tap(at);
    t.Step(2);
    EXPECT_EQ(clicks, 1);
    t.backend().PressDown(at);
    t.backend().MoveTo({10, 10});
    t.backend().Release();
    t.Step(3);
    EXPECT_EQ(clicks, 1);  // released elsewhere
    button.interactable = false;
    t.backend().Tap(at);
    t.Step(2);
    EXPECT_EQ(clicks, 1);
    button.interactable = true;
    // The button is interactable again here, so the unchanged count is due to the removed listener
    // alone.
    button.onClick.RemoveAllListeners();
    t.backend().Tap(at);
    t.Step(2);
    EXPECT_EQ(clicks, 1);
}

TEST(Ui, SliderFollowsADragAndRoundsToWholeNumbers) {
    TestEngine t;
    GameObject& canvas = t.world().CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& so = canvas.CreateChild("slider");
    so.AddComponent<RectTransform>(Vector2{1000, 60});
    so.AddComponent<Image>();
    Slider& slider = so.AddComponent<Slider>();
    slider.minValue = 0;
    slider.maxValue = 10;
    slider.wholeNumbers = true;
    std::vector<float> seen;
    slider.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    // The track runs from -500 to 500. 310 of 1000 along it is 3.1 on the 0 to 10 scale and rounds
    // to 3; 720 is 7.2 and rounds to 7.
    t.backend().PressDown(Screen::CanvasToScreen({-500 + 310, 0}));
    t.backend().MoveTo(Screen::CanvasToScreen({-500 + 720, 0}));
    t.backend().Release();
    t.Step(3);
    // Press and move are each reported once with the rounded value, and the release adds no third
    // entry.
    EXPECT_EQ(seen, (std::vector<float>{3, 7}));
    EXPECT_EQ(slider.value(), 7);
}

}  // namespace
