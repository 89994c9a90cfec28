// The canvas scaler's landscape arrangement: only a scene that asks for it, only in a window wider
// than tall; the widgets it moves go back as authored in portrait, and what it does not set stays
// as code left it; a panel authored for portrait fits a landscape window's height.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTree.h"

namespace {

TEST(CanvasScaler, TurnsTheReferenceOnlyForAWindowWiderThanTallWhileAsked) {
    const Vector2 ref{1242, 2208};
    struct Case {
        const char* what;
        Vector2 window;
        bool asked;
        Vector2 expected;
    };
    const Case cases[] = {
        {"landscape window, not asked", {960, 540}, false, ref},
        {"landscape window, asked", {960, 540}, true, {2208, 1242}},
        {"phone window, asked", {540, 1170}, true, ref},
        {"square window, asked", {800, 800}, true, ref},
    };
    for (const Case& c : cases) {
        if (c.asked) Screen::RequestLandscape(true);
        EXPECT_EQ(Screen::ArrangedReference(ref, c.window), c.expected) << c.what;
        if (c.asked) Screen::RequestLandscape(false);
    }
}

struct Landscape : WidgetFixture {
    GameObject* scaler = nullptr;
    // As a scene file does: the field is set before the object is shown.
    void Ask() {
        scaler = &canvas->CreateChild("Scaler");
        scaler->SetActive(false);
        scaler->AddComponent<CanvasScaler>().landscape = true;
        scaler->SetActive(true);
    }
};

TEST(CanvasScaler, AScaleOfTheWindowHeightAndTheRequestEndsWithItsScene) {
    Landscape f;
    f.t.backend().SetWindowSize({960, 540});
    EXPECT_EQ(Screen::CurrentArrangement(), Arrangement::portrait);
    EXPECT_NEAR(Screen::CanvasScale(), 540.f / 2208, 1e-5);
    f.Ask();
    EXPECT_EQ(Screen::CurrentArrangement(), Arrangement::landscape);
    // Widgets keep their size against the window's height, as on a 540 x 960 phone.
    EXPECT_NEAR(Screen::CanvasScale(), 540.f / 1242, 1e-5);
    EXPECT_NEAR(Screen::CanvasRect().w, 2208, 0.5f);
    f.t.engine().LoadSceneNow(0);  // a scene that does not ask
    f.t.Step();
    f.scaler = nullptr;
    EXPECT_EQ(Screen::CurrentArrangement(), Arrangement::portrait);
    f.Ask();
}

TEST(CanvasScaler, AnEngineThatGoesTakesItsRequestAlong) {
    {
        Landscape f;
        f.Ask();
    }
    EXPECT_EQ(Screen::ArrangedReference({1242, 2208}, {960, 540}), (Vector2{1242, 2208}));
}

TEST(LandscapeLayout, MovesWhatItSetsAndPutsItBackAsAuthored) {
    Landscape f;
    f.Ask();
    GameObject& w = WidgetFixture::Widget(*f.canvas, "hud", {0, 900}, {1000, 300});
    auto& rt = *w.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    auto& layout = w.AddComponent<LandscapeLayout>();
    layout.anchorMin = layout.anchorMax = Vector2{1, 0.5f};
    layout.position = Vector3{-600, 0, 0};
    layout.scale = 0.8f;
    f.t.Step();
    EXPECT_EQ(rt.anchorMin, (Vector2{0.5f, 1})) << "a portrait window";
    EXPECT_EQ(w.localPosition(), (Vector3{0, 900, 0}));

    f.t.backend().SetWindowSize({960, 540});
    f.t.Step();
    EXPECT_EQ(rt.anchorMin, (Vector2{1, 0.5f}));
    EXPECT_EQ(rt.anchorMax, (Vector2{1, 0.5f}));
    EXPECT_EQ(w.localPosition(), (Vector3{-600, 0, 0}));
    EXPECT_EQ(w.localScale(), (Vector3{0.8f, 0.8f, 1}));
    EXPECT_EQ(rt.size, (Vector2{1000, 300})) << "not set: as authored";
    rt.size = {1100, 300};  // code resizes it

    f.t.backend().SetWindowSize({540, 960});
    f.t.Step();
    EXPECT_EQ(rt.anchorMin, (Vector2{0.5f, 1}));
    EXPECT_EQ(w.localPosition(), (Vector3{0, 900, 0}));
    EXPECT_EQ(w.localScale(), (Vector3{1, 1, 1}));
    EXPECT_EQ(rt.size, (Vector2{1100, 300})) << "what it does not set stays the code's";
}

TEST(LandscapeLayout, AHiddenWidgetIsArrangedWhenShown) {
    Landscape f;
    f.Ask();
    GameObject& w = WidgetFixture::Widget(*f.canvas, "panel", {0, 0}, {100, 100});
    w.AddComponent<LandscapeLayout>().position = Vector3{500, 0, 0};
    w.SetActive(false);
    f.t.Step();
    f.t.backend().SetWindowSize({960, 540});
    f.t.Step();
    EXPECT_EQ(w.localPosition(), (Vector3{0, 0, 0}));
    w.SetActive(true);
    EXPECT_EQ(w.localPosition(), (Vector3{500, 0, 0}));
}

// A portrait panel (a card 1800 tall) in landscape: its content shrinks about the centre to fit
// the window's height, its backdrop still covers the window; presses follow what is drawn.
struct PanelOnCanvas {
    GameObject* panel;
    GameObject* dim;
};
PanelOnCanvas MakePanel(GameObject& canvas) {
    GameObject& panel = canvas.CreateChild("panel");
    auto& prt = panel.AddComponent<RectTransform>(Vector2{0, 0});
    prt.anchorMin = {0, 0};
    prt.anchorMax = {1, 1};
    panel.AddComponent<PanelTransition>().backdropPath = "dim";
    GameObject& dim = panel.CreateChild("dim");
    auto& drt = dim.AddComponent<RectTransform>(Vector2{0, 0});
    drt.anchorMin = {0, 0};
    drt.anchorMax = {1, 1};
    dim.AddComponent<Image>();
    return {&panel, &dim};
}

TEST(LandscapeLayout, APortraitPanelFitsTheWindowHeight) {
    Landscape f;
    f.Ask();
    auto [panel, dim] = MakePanel(*f.canvas);
    GameObject& holder = WidgetFixture::Widget(*panel, "holder", {0, 0}, {1242, 2208});
    GameObject& card = WidgetFixture::Widget(holder, "card", {0, 100}, {900, 1800});
    card.AddComponent<Image>();
    f.t.Step(30);  // opened

    EXPECT_NEAR(FrameOf(card).CanvasRect().h, 1800, 0.5f) << "portrait: as authored";
    f.t.backend().SetWindowSize({960, 540});
    f.t.Step();
    Rect r = FrameOf(card).CanvasRect();
    const Rect window = Screen::CanvasRect();
    // Shrunk about the panel's centre: the edge farther from it reaches the margin.
    EXPECT_NEAR(r.y + r.h, window.y + window.h - 24, 0.5f);
    EXPECT_GE(r.y, window.y + 24);
    EXPECT_NEAR(r.w / r.h, 900.f / 1800, 1e-3) << "shrunk evenly";
    Rect back = FrameOf(*dim).CanvasRect();
    EXPECT_NEAR(back.h, window.h, 0.5f);
    EXPECT_NEAR(back.w, window.w, 0.5f);
}

// A long list inside a scroll view that fits is no reason to shrink its panel.
TEST(LandscapeLayout, APanelWhoseListScrollsKeepsItsSize) {
    Landscape f;
    f.Ask();
    f.t.backend().SetWindowSize({960, 540});
    auto [panel, dim] = MakePanel(*f.canvas);
    GameObject& card = WidgetFixture::Widget(*panel, "card", {0, 0}, {900, 1000});
    card.AddComponent<Image>();
    GameObject& list = WidgetFixture::Widget(card, "list", {0, 0}, {800, 800});
    list.AddComponent<ScrollRect>();
    GameObject& content = WidgetFixture::Widget(list, "content", {0, -2000}, {800, 5000});
    content.AddComponent<Image>();
    f.t.Step(30);
    EXPECT_NEAR(FrameOf(card).CanvasRect().h, 1000, 0.5f);
}

}  // namespace
