// Buttons: the press shrinks and darkens and eases back; a mouse pointer over one grows it a
// little; greyed buttons and groups that forbid presses ignore both, and groups that let presses
// through pass them to what lies below.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"

namespace {

// Front and Back overlap around {0, 0}. A press there goes to Front, inside the panel, unless the
// panel's CanvasGroup lets presses through to Back. The listeners capture this, so a fixture must
// stay where it was built and not be copied.
struct Buttons : WidgetFixture {
    Button* front = nullptr;
    Button* back = nullptr;
    CanvasGroup* group = nullptr;
    int frontClicks = 0, backClicks = 0;

    Buttons() {
        GameObject& b = Widget(*canvas, "Back", {0, 0}, {600, 300});
        b.AddComponent<Image>();
        back = &b.AddComponent<Button>();
        back->onClick.AddListener([this] { ++backClicks; });
        GameObject& panel = Widget(*canvas, "Panel", {0, 0}, {600, 300});
        group = &panel.AddComponent<CanvasGroup>();
        GameObject& f = Widget(panel, "Front", {0, 0}, {400, 200});
        f.AddComponent<Image>();
        front = &f.AddComponent<Button>();
        front->onClick.AddListener([this] { ++frontClicks; });
        t.Step();
    }
};

TEST(Button, PressShrinksToNinetyFivePercentAndEasesBackOnRelease) {
    Buttons f;
    f.Down({0, 0});
    f.t.Step();
    EXPECT_TRUE(f.front->pressed);
    EXPECT_TRUE(f.Animating());
    f.t.Run(0.1f);
    EXPECT_FLOAT_EQ(f.front->visualScale(), Button::pressedScale);
    EXPECT_FALSE(f.Animating()) << "held still, nothing moves";
    // The pressed button's rect shrinks with it, and still takes the release.
    Rect r = f.front->GetComponent<RectTransform>()->CanvasRect();
    EXPECT_NEAR(r.w, 400 * Button::pressedScale, 0.01);
    f.Up();
    // Three frames are enough for the click to count but not for the ease to finish, so the click
    // doesn't wait for the button to regain its size.
    f.t.Step(3);
    EXPECT_EQ(f.frontClicks, 1);
    EXPECT_GT(f.front->visualScale(), Button::pressedScale);
    EXPECT_LT(f.front->visualScale(), 1);
    EXPECT_TRUE(f.Animating());
    f.t.Run(0.2f);
    EXPECT_FLOAT_EQ(f.front->visualScale(), 1);
    EXPECT_FALSE(f.Animating());
}

// A button hidden in the middle of its return (the click closes its panel) is shown again at its
// full size, however it was hidden (the button itself, its panel, or the button component) and
// whether it is shown again in the same frame (a screen refreshing its panel) or later.
TEST(Button, HiddenWhileEasingBackItComesBackAtFullSize) {
    enum class Hide { button, panel, component };
    for (Hide hide : {Hide::button, Hide::panel, Hide::component})
        for (int framesHidden : {0, 2}) {
            SCOPED_TRACE(std::to_string(int(hide)) + " hidden for " + std::to_string(framesHidden));
            Buttons f;
            f.Down({0, 0});
            f.t.Run(0.1f);
            f.Up();
            f.t.Step(3);
            ASSERT_LT(f.front->visualScale(), 1) << "still on its way back";
            auto show = [&](bool shown) {
                if (hide == Hide::button) f.front->gameObject().SetActive(shown);
                if (hide == Hide::panel) f.group->gameObject().SetActive(shown);
                if (hide == Hide::component) f.front->SetEnabled(shown);
            };
            show(false);
            f.t.Step(framesHidden);
            show(true);
            f.t.Step();
            EXPECT_FLOAT_EQ(f.front->visualScale(), 1);
            EXPECT_NEAR(f.front->GetComponent<RectTransform>()->CanvasRect().w, 400, 0.01);
            EXPECT_FALSE(f.Animating());
        }
}

TEST(Button, EasesBackWhileTheGameIsPaused) {
    Buttons f;
    Time::SetTimeScale(0);
    f.Tap({0, 0});
    // With the time scale at 0, the button can only return to full size if its ease runs on real
    // time.
    f.t.Run(0.3f);
    EXPECT_EQ(f.frontClicks, 1);
    EXPECT_FLOAT_EQ(f.front->visualScale(), 1);
    // The scale is set through a static call, not on the fixture, so it is put back for the tests
    // that follow. A failed EXPECT doesn't abort the test, so this line still runs.
    Time::SetTimeScale(1);
}

// One row of settings with the clicks each button should count. A greyed button or group swallows
// the press, so Back counts 0 too; a group that doesn't block raycasts hands it to Back.
struct Case {
    const char* what;
    bool interactable, groupInteractable, groupBlocks;
    int frontClicks, backClicks;
};

TEST(Button, PressesFollowInteractableAndTheGroupsAbove) {
    const Case cases[] = {
        {"plain", true, true, true, 1, 0},
        {"greyed button", false, true, true, 0, 0},
        {"group not interactable", true, false, true, 0, 0},
        {"group lets presses through", true, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        Buttons f;
        f.front->interactable = c.interactable;
        f.group->interactable = c.groupInteractable;
        f.group->blocksRaycasts = c.groupBlocks;
        f.Down({0, 0});
        f.t.Step();
        // Read while the finger is still down, before Up. It must hold for the greyed rows too,
        // where nothing is clicked.
        bool taken = Input::PressTakenByUi();
        EXPECT_EQ(f.front->pressed, c.frontClicks == 1) << c.what;
        f.Up();
        f.t.Run(0.3f);
        EXPECT_EQ(f.frontClicks, c.frontClicks) << c.what;
        EXPECT_EQ(f.backClicks, c.backClicks) << c.what;
        EXPECT_TRUE(taken) << c.what << ": the board below never sees a press on a widget";
        EXPECT_FLOAT_EQ(f.front->visualScale(), 1) << c.what;
    }
}

TEST(Button, AMousePointerOverItGrowsItALittleAndLeavingEasesItBack) {
    Buttons f;
    f.t.backend().MouseTo(f.Screen({0, 0}));
    f.t.Step();
    EXPECT_TRUE(f.front->hovered);
    EXPECT_FALSE(f.back->hovered) << "only the button on top";
    f.t.Run(0.2f);
    EXPECT_FLOAT_EQ(f.front->visualScale(), Button::hoveredScale);
    EXPECT_FALSE(f.Animating());

    f.Down({0, 0});  // a press under the pointer shrinks it as usual
    f.t.Run(0.1f);
    EXPECT_FLOAT_EQ(f.front->visualScale(), Button::pressedScale);
    f.Up();
    f.t.Run(0.2f);
    EXPECT_EQ(f.frontClicks, 1);
    EXPECT_FLOAT_EQ(f.front->visualScale(), Button::hoveredScale) << "back to hovered";

    f.t.backend().MouseTo(f.Screen({250, 0}));  // off the front button, still on the back one
    f.t.Step();
    EXPECT_FALSE(f.front->hovered);
    EXPECT_TRUE(f.back->hovered);
    f.t.backend().MouseTo(f.Screen({0, 600}));  // over no button
    f.t.Run(0.2f);
    EXPECT_FALSE(f.back->hovered);
    EXPECT_FLOAT_EQ(f.front->visualScale(), 1);
    EXPECT_FLOAT_EQ(f.back->visualScale(), 1);

    f.t.backend().MouseTo(f.Screen({0, 0}));
    f.t.backend().MouseAway();  // out of the window
    f.t.Step(2);
    EXPECT_FALSE(f.front->hovered);
}

TEST(Button, FingersNeverHover) {
    Buttons f;
    f.Tap({0, 0});
    f.t.Step(2);
    EXPECT_EQ(f.frontClicks, 1);
    EXPECT_FALSE(f.front->hovered);
    f.t.Run(0.3f);
    EXPECT_FLOAT_EQ(f.front->visualScale(), 1);
}

TEST(Button, HoverFollowsInteractableAndTheGroupsAbove) {
    struct HoverCase {
        const char* what;
        bool interactable, groupInteractable, groupBlocks;
        bool front, back;  // hovered
    };
    const HoverCase cases[] = {
        {"plain", true, true, true, true, false},
        {"greyed button", false, true, true, false, false},
        {"group not interactable", true, false, true, false, false},
        {"group lets presses through", true, true, false, false, true},
    };
    for (const HoverCase& c : cases) {
        Buttons f;
        f.front->interactable = c.interactable;
        f.group->interactable = c.groupInteractable;
        f.group->blocksRaycasts = c.groupBlocks;
        f.t.backend().MouseTo(f.Screen({0, 0}));
        f.t.Run(0.2f);
        EXPECT_EQ(f.front->hovered, c.front) << c.what;
        EXPECT_EQ(f.back->hovered, c.back) << c.what;
        EXPECT_FLOAT_EQ(f.front->visualScale(), c.front ? Button::hoveredScale : 1) << c.what;
    }
}

// A panel that opens under a pointer standing still takes the hover from the button it covers,
// and gives it back when it goes.
TEST(Button, APanelShownUnderAStillPointerTakesTheHover) {
    Buttons f;
    f.group->gameObject().SetActive(false);
    f.t.backend().MouseTo(f.Screen({0, 0}));
    f.t.Step(2);
    ASSERT_TRUE(f.back->hovered);
    f.group->gameObject().SetActive(true);
    f.t.Step(2);
    EXPECT_TRUE(f.front->hovered);
    EXPECT_FALSE(f.back->hovered);
    f.group->gameObject().SetActive(false);
    f.t.Step(2);
    EXPECT_FALSE(f.front->hovered) << "hidden: nothing hovers it";
    EXPECT_TRUE(f.back->hovered);
}

}  // namespace
