// Panels open with a short eased scale-and-fade in real time (also while the game is paused), the
// dim layer behind keeps its size and takes presses, hiding is immediate, and an idle screen is not
// drawn again.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/UiTree.h"

namespace {

// Puts a button at canvas point {0, 600}, then a panel over it with a full-size dim layer and an
// 800 by 600 card, and leaves the panel hidden. Tests then show and hide it and read the result as
// laid-out rectangles, drawn alpha and clicks that got through to the button.
struct Panel : WidgetFixture {
    GameObject* panel = nullptr;
    PanelTransition* transition = nullptr;
    int boardClicks = 0;

    Panel() {
        GameObject& under = Widget(*canvas, "UnderButton", {0, 600}, {300, 200});
        under.AddComponent<Image>();
        // The listener keeps `this`, so the fixture must not be copied or moved after
        // construction.
        under.AddComponent<Button>().onClick.AddListener([this] { ++boardClicks; });
        panel = &Widget(*canvas, "Panel", {0, 0}, {0, 0});
        auto& rt = *panel->GetComponent<RectTransform>();
        // Zero size with anchors at opposite corners makes the rectangle follow its parent, so the
        // panel fills the canvas and the dim layer fills the panel.
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        transition = &panel->AddComponent<PanelTransition>();
        transition->backdropPath = "dim";
        GameObject& dim = Widget(*panel, "dim", {0, 0}, {0, 0});
        auto& drt = *dim.GetComponent<RectTransform>();
        drt.anchorMin = {0, 0};
        drt.anchorMax = {1, 1};
        dim.AddComponent<Image>().color = Color{0, 0, 0, 0.6f};
        Widget(*panel, "Card", {0, 0}, {800, 600}).AddComponent<Image>();
        panel->SetActive(false);
        // Puts a frame between this hide and a test's first show, since a hide and show within one
        // frame count as a refresh and do not play the opening.
        t.Step();
    }
    Rect RectOf(const char* path) {
        return panel->Find(path)->GetComponent<RectTransform>()->CanvasRect();
    }
    float AlphaOf(const char* path) {
        for (const UiNode& n : CollectUi(t.world(), UiCanvases::all))
            if (n.object == panel->Find(path)) return n.alpha;
        // No node was collected for the object, which is different from being drawn with alpha 0.
        return -1;
    }
};

TEST(PanelTransition, OpensWithAnEasedScaleAndFadeWhileTheGameIsPaused) {
    Panel p;
    // A scale of 0 stops game time, so progress from here on must come from real time. The scale
    // is global and outlives the fixture, hence the reset at the end.
    Time::SetTimeScale(0);
    p.panel->SetActive(true);
    p.t.Run(0.05f);
    Rect card = p.RectOf("Card");
    EXPECT_GT(card.w, 800 * PanelTransition::startScale);
    EXPECT_LT(card.w, 800);
    float alpha = p.AlphaOf("Card");
    EXPECT_GT(alpha, 0);
    EXPECT_LT(alpha, 1);
    EXPECT_FLOAT_EQ(p.AlphaOf("dim"), alpha) << "the dim layer fades in with the panel";
    Rect window = Screen::CanvasRect();
    // The panel is still below full scale here, so a child that simply inherited that scale would
    // come out narrower than the window.
    EXPECT_FLOAT_EQ(p.RectOf("dim").w, window.w) << "but keeps covering the window";
    EXPECT_TRUE(p.Animating());
    p.t.Run(0.2f);
    EXPECT_FLOAT_EQ(p.RectOf("Card").w, 800);
    EXPECT_FLOAT_EQ(p.AlphaOf("Card"), 1);
    EXPECT_FALSE(p.Animating());
    Time::SetTimeScale(1);
}

TEST(PanelTransition, OnlyTheChildNamedAsItsBackdropKeepsItsSizeWhateverItsName) {
    Panel p;
    p.transition->backdropPath = "shade";
    GameObject& shade = WidgetFixture::Widget(*p.panel, "shade", {0, 0}, {0, 0});
    auto& rt = *shade.GetComponent<RectTransform>();
    rt.anchorMin = {0, 0};
    rt.anchorMax = {1, 1};
    p.panel->SetActive(true);
    p.t.Run(0.05f);
    float window = Screen::CanvasRect().w;
    EXPECT_FLOAT_EQ(p.RectOf("shade").w, window);
    EXPECT_LT(p.RectOf("dim").w, window) << "a child called dim is a child like any other";
    EXPECT_LT(p.RectOf("Card").w, 800);
}

TEST(PanelTransition, APanelRefreshedByHidingAndShowingItDoesNotOpenAgain) {
    Panel p;
    p.panel->SetActive(true);
    p.t.Run(0.3f);
    p.panel->SetActive(false);
    p.panel->SetActive(true);
    // No step lies between the hide and the show, so the finished opening stays finished.
    EXPECT_FALSE(p.transition->running());
    EXPECT_FLOAT_EQ(p.AlphaOf("Card"), 1);
    p.panel->SetActive(false);
    p.t.Step();
    p.panel->SetActive(true);
    EXPECT_TRUE(p.transition->running()) << "shown again later: it opens";
}

TEST(PanelTransition, HiddenItIsGoneForTheGameAtOnceWhileItsPictureFadesOut) {
    Panel p;
    p.panel->SetActive(true);
    p.t.Run(0.3f);
    Time::SetTimeScale(0);
    p.panel->SetActive(false);
    EXPECT_FALSE(p.panel->activeInHierarchy());
    // Checked without a step after hiding, so presses have to pass the panel before any frame of
    // the fade has run.
    EXPECT_EQ(UiEvents::HitTest(p.t.world(), {0, 600})->name(), "UnderButton");
    p.t.Run(0.05f);
    float alpha = p.AlphaOf("Card");
    EXPECT_GT(alpha, 0) << "still drawn, fading";
    EXPECT_LT(alpha, 1);
    EXPECT_LT(p.RectOf("Card").w, 800);
    EXPECT_TRUE(p.Animating());
    p.t.Run(0.2f);
    EXPECT_EQ(p.AlphaOf("Card"), -1) << "gone from the drawing";
    EXPECT_FALSE(p.Animating());
    Time::SetTimeScale(1);
}

struct HidesItselfAtStart : Behaviour<HidesItselfAtStart> {
    void Start() override { gameObject().SetActive(false); }
};

// A scene's panels come shown and their own set-up hides them in the scene's first frame, before
// anything was drawn: they never fade out. Once a frame showed the panel, hiding it does.
TEST(PanelTransition, APanelHiddenBeforeAnyFrameShowedItDoesNotFadeOut) {
    WidgetFixture w;
    PanelTransition* transition = nullptr;
    w.t.engine().RegisterScene(1, "Panels", [&](World& world) {
        GameObject& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
        GameObject& panel = WidgetFixture::Widget(canvas, "Panel", {0, 0}, {800, 600});
        panel.AddComponent<Image>();
        transition = &panel.AddComponent<PanelTransition>();
        panel.AddComponent<HidesItselfAtStart>();
    });
    w.t.engine().LoadSceneNow(1);
    // Read after loading, so the difference below counts only the renders of the step in which
    // Start hides the panel.
    int before = w.t.backend().renders;
    w.t.Step();
    ASSERT_FALSE(transition->gameObject().activeSelf());
    EXPECT_FALSE(transition->closing());
    EXPECT_FALSE(PanelTransition::AnyClosing());
    EXPECT_EQ(w.t.backend().renders, before + 1) << "the first frame was drawn, without it";

    transition->gameObject().SetActive(true);
    w.t.Step();
    transition->gameObject().SetActive(false);
    EXPECT_TRUE(transition->closing()) << "drawn once: it fades out";
}

TEST(PanelTransition, TheDimLayerTakesPressesAndHidingIsImmediate) {
    Panel p;
    p.panel->SetActive(true);
    p.t.Run(0.3f);
    // Centred on 0, the card reaches up to y 300, so a press at y 600 misses it and meets the dim
    // layer over the button.
    p.Tap({0, 600});
    p.t.Step(3);
    EXPECT_EQ(p.boardClicks, 0) << "the dim layer is above the button";
    p.panel->SetActive(false);
    EXPECT_EQ(UiEvents::HitTest(p.t.world(), {0, 600})->name(), "UnderButton");
    // Same point and same number of steps as before, so the 0 above is owed to the dim layer and
    // not to a tap that never arrived.
    p.Tap({0, 600});
    p.t.Step(3);
    EXPECT_EQ(p.boardClicks, 1);
}

TEST(Redraw, AnIdleScreenIsNotDrawnAgainAndAnOpeningPanelIsDrawnEveryFrame) {
    Panel p;
    // Lets the drawing caused by setting up settle, so the count taken next starts from an idle
    // screen.
    p.t.Run(0.5f);
    int before = p.t.backend().renders;
    p.t.Step(30);
    EXPECT_EQ(p.t.backend().renders, before) << "nothing changed, nothing drawn";
    p.panel->SetActive(true);
    p.t.Step(6);
    EXPECT_GE(p.t.backend().renders, before + 6);
    p.t.Run(0.5f);
    before = p.t.backend().renders;
    p.t.Step(30);
    EXPECT_EQ(p.t.backend().renders, before) << "opened: idle again";
}

}  // namespace
