// Vertical layout and scroll views: entries stack with spacing and padding and the content's height
// follows them; a list scrolls by drags and by the mouse wheel, glides on after a flick, stretches
// at its ends and springs back, clamps without elasticity, and keeps its scrollbar in step.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "WidgetFixture.h"

namespace {

constexpr float viewHeight = 800, entryHeight = 120, spacing = 10;
constexpr int entries = 60;

// A view of 600 x 800 with a top-anchored content stacking 60 entries, a button on entry 0.
struct List : WidgetFixture {
    ScrollRect* scroll = nullptr;
    GameObject* content = nullptr;
    VerticalLayoutGroup* layout = nullptr;
    Scrollbar* bar = nullptr;
    int clicks = 0;

    explicit List(float elasticity = 0.1f, bool inertia = true) {
        GameObject& view = Widget(*canvas, "List", {0, 0}, {600, viewHeight});
        view.AddComponent<Image>();
        scroll = &view.AddComponent<ScrollRect>();
        scroll->contentPath = "Content";
        scroll->scrollbarPath = "Bar";
        scroll->inertia = inertia;
        scroll->elasticity = elasticity;
        content = &Widget(view, "Content", {0, 0}, {0, 0});
        auto& rt = *content->GetComponent<RectTransform>();
        rt.anchorMin = {0, 1};
        rt.anchorMax = {1, 1};
        rt.pivot = {0.5f, 1};
        layout = &content->AddComponent<VerticalLayoutGroup>();
        layout->spacing = spacing;
        for (int i = 0; i < entries; ++i) {
            GameObject& e =
                Widget(*content, ("entry" + std::to_string(i)).c_str(), {0, 0}, {560, entryHeight});
            e.AddComponent<Image>();
            if (i == 0) e.AddComponent<Button>().onClick.AddListener([this] { ++clicks; });
        }
        GameObject& b = Widget(view, "Bar", {290, 0}, {12, viewHeight});
        bar = &b.AddComponent<Scrollbar>();
        t.Step(2);
    }
    float Travel() const { return entries * entryHeight + (entries - 1) * spacing - viewHeight; }
    // How far the list is scrolled: 0 shows its top.
    float Offset() const {
        Rect c = content->GetComponent<RectTransform>()->CanvasRect();
        return (c.y + c.h) - viewHeight / 2;
    }
};

TEST(VerticalLayout, StacksActiveChildrenWithSpacingAndPaddingAndTheHeightFollows) {
    WidgetFixture f;
    GameObject& box = WidgetFixture::Widget(*f.canvas, "Box", {0, 0}, {500, 0});
    auto& layout = box.AddComponent<VerticalLayoutGroup>();
    layout.spacing = 20;
    layout.padding = {10, 30, 40, 50};  // left, right, top, bottom
    layout.childAlignment = ChildAlignment::upperLeft;
    const float heights[] = {100, 150, 60};
    // Appended: GCC 12 at -O2 warns falsely (-Wrestrict) on "c" + std::to_string(i).
    for (int i = 0; i < 3; ++i)
        WidgetFixture::Widget(box, std::string("c").append(std::to_string(i)).c_str(), {0, 0},
                              {200, heights[i]});
    box.GetChild(1)->SetActive(false);
    f.t.Step();
    auto rect = [&](int i) {
        return box.GetChild(size_t(i))->GetComponent<RectTransform>()->CanvasRect();
    };
    Rect own = box.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(own.h, 40 + 100 + 20 + 60 + 50);
    EXPECT_FLOAT_EQ(rect(0).y + rect(0).h, own.y + own.h - 40);
    EXPECT_FLOAT_EQ(rect(0).x, own.x + 10);
    EXPECT_FLOAT_EQ(rect(2).y + rect(2).h, rect(0).y - 20);
    EXPECT_FLOAT_EQ(rect(2).y, own.y + 50);

    box.GetChild(1)->SetActive(true);
    f.t.Step();
    own = box.GetComponent<RectTransform>()->CanvasRect();
    EXPECT_FLOAT_EQ(own.h, 40 + 100 + 20 + 150 + 20 + 60 + 50);
    EXPECT_FLOAT_EQ(rect(1).y + rect(1).h, rect(0).y - 20);
    EXPECT_FLOAT_EQ(rect(2).y + rect(2).h, rect(1).y - 20);
}

TEST(ScrollRect, ContentStartsAtTheTopAndTheScrollbarShowsTheVisibleShare) {
    List l;
    EXPECT_FLOAT_EQ(l.Offset(), 0);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(l.bar->value, 1);
    EXPECT_NEAR(l.bar->size, viewHeight / (l.Travel() + viewHeight), 1e-4);
    EXPECT_FALSE(l.Animating());
}

TEST(ScrollRect, DragMovesTheListWithTheFingerAndAFlickGlidesOnSlowingDown) {
    List l(0.1f, true);
    l.Swipe({0, -200}, {0, 300}, 20);  // slow: 15 reference pixels a frame
    float afterSlow = l.Offset();
    EXPECT_NEAR(afterSlow, 300, 40);
    l.t.Run(3);
    float rested = l.Offset();
    EXPECT_FALSE(l.Animating());
    l.Swipe({0, -300}, {0, 600}, 6);  // a flick
    float released = l.Offset();
    l.t.Step(10);
    float gliding = l.Offset();
    EXPECT_GT(gliding, released + 100) << "it glides on after the finger lifts";
    EXPECT_LT(std::abs(l.scroll->velocity().y), 600 / (6 / 60.f)) << "and slows down";
    l.t.Run(5);
    EXPECT_FALSE(l.Animating()) << "and stops";
    EXPECT_GT(l.Offset(), gliding);
    EXPECT_GT(l.Offset(), rested + 600);
    EXPECT_NEAR(l.bar->value, l.scroll->verticalNormalizedPosition(), 1e-4) << "bar in step";
}

TEST(ScrollRect, ElasticEndsStretchLessThanTheFingerAndSpringBack) {
    List l(0.1f, true);
    l.Down({0, 0});
    for (int i = 1; i <= 20; ++i) l.Move({0, -20.f * float(i)});  // pulls the top down 400
    l.t.Step(21);
    float stretched = l.Offset();
    EXPECT_LT(stretched, -50) << "the top end follows the finger";
    EXPECT_GT(stretched, -400 + 100) << "but less and less";
    EXPECT_LT(l.bar->size, viewHeight / (l.Travel() + viewHeight)) << "the handle shrinks";
    l.Up();
    l.t.Run(1);
    EXPECT_FLOAT_EQ(l.Offset(), 0);
    EXPECT_FALSE(l.Animating());

    // The bottom end too: a huge drag up ends at the last entry.
    l.Swipe({0, -300}, {0, 12000}, 30);
    l.t.Run(3);
    EXPECT_NEAR(l.Offset(), l.Travel(), 0.5);
    EXPECT_FLOAT_EQ(l.scroll->verticalNormalizedPosition(), 0);
    EXPECT_FLOAT_EQ(l.bar->value, 0);
    EXPECT_FALSE(l.Animating());
}

// Both ends stretch alike: the same pull goes as far past the top as past the bottom, whether the
// drag starts at the end or runs into it from the middle, and no pull takes either end further
// than a view's length.
TEST(ScrollRect, BothEndsStretchWithTheSameRubberBandAndLimit) {
    enum class From { top, bottom, middleDown, middleUp };
    auto overshoot = [](From from, float pull) {
        List l(0.1f, true);
        const bool bottom = from == From::bottom || from == From::middleUp;
        if (from == From::bottom) l.scroll->SetVerticalNormalizedPosition(0);
        if (from == From::middleDown || from == From::middleUp)
            l.scroll->SetVerticalNormalizedPosition(0.5f);
        l.t.Step();
        const float end = bottom ? l.Travel() : 0;
        const float run = pull + std::abs(end - l.Offset());
        const float sign = bottom ? 1 : -1;  // a finger moving up pulls the bottom end up
        l.Down({0, 0});
        for (int i = 1; i <= 40; ++i) l.Move({0, sign * run * float(i) / 40});
        l.t.Step(41);
        return std::abs(l.Offset() - end);
    };
    for (float pull : {100.f, 400.f, 5000.f}) {
        SCOPED_TRACE(pull);
        const float top = overshoot(From::top, pull);
        EXPECT_GT(top, 0);
        EXPECT_LT(top, std::min(pull, viewHeight) - 1) << "less than the finger, at most a view";
        EXPECT_NEAR(overshoot(From::bottom, pull), top, 1);
        EXPECT_NEAR(overshoot(From::middleDown, pull), top, 1);
        EXPECT_NEAR(overshoot(From::middleUp, pull), top, 1);
    }
}

TEST(ScrollRect, ContentLaidOutPastAnEndSettlesAtOnceWithoutSpringing) {
    List l(0.1f, true);
    // Three entries on centred content (as a file may leave it), shorter than the view: its top
    // lies below the view's, and it moves there from the first frame, without a spring.
    auto& rt = *l.content->GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
    l.content->SetLocalPosition({0, 0, 0});
    for (size_t i = 3; i < entries; ++i) l.content->GetChild(i)->SetActive(false);
    l.t.Step();
    EXPECT_FLOAT_EQ(l.Offset(), 0);
    EXPECT_FALSE(l.Animating());
}

TEST(ScrollRect, WithoutElasticityTheEndsAreHardStops) {
    List l(0, false);
    l.Down({0, 0});
    for (int i = 1; i <= 10; ++i) l.Move({0, -30.f * float(i)});
    l.t.Step(11);
    EXPECT_FLOAT_EQ(l.Offset(), 0);
    l.Up();
    l.Swipe({0, -300}, {0, 400}, 10);
    EXPECT_NEAR(l.Offset(), 400, 20);
    l.t.Step(30);
    EXPECT_NEAR(l.Offset(), 400, 20) << "no inertia: it stays where the finger left it";
    l.scroll->SetVerticalNormalizedPosition(0);
    EXPECT_NEAR(l.Offset(), l.Travel(), 0.01);
}

TEST(ScrollRect, DraggingTheScrollbarMovesTheListInStep) {
    List l;
    float share = l.bar->size;
    l.Swipe({290, viewHeight / 2 - 20}, {0, -200}, 10);  // the handle, at the top, pulled down
    float expected = 200 / (viewHeight * (1 - share)) * l.Travel();
    EXPECT_NEAR(l.Offset(), expected, 2);
    EXPECT_NEAR(l.bar->value, 1 - expected / l.Travel(), 1e-3);
    l.Swipe({290, 0}, {0, -3000}, 10);
    EXPECT_NEAR(l.Offset(), l.Travel(), 0.5) << "the handle stops at the end of its track";
}

TEST(ScrollRect, ADragThatStartsOnAnEntryButtonScrollsInsteadOfClicking) {
    List l;
    Vector2 entry0{0, viewHeight / 2 - entryHeight / 2};
    l.Tap(entry0);
    l.t.Step(3);
    EXPECT_EQ(l.clicks, 1);
    l.Swipe(entry0, {0, -(UiEvents::dragThreshold + 4)}, 4);
    EXPECT_EQ(l.clicks, 1) << "moved past the threshold: a scroll, not a click";
    l.t.Run(1);
}

// A finger that touches a gliding list stops it there, as on a phone, and does not also click the
// entry that slid under it; a tap on the list at rest, or only creeping, clicks.
TEST(ScrollRect, ATouchOnAGlidingListStopsItWithoutClicking) {
    List l;
    int clicks = 0;
    for (size_t i = 1; i < l.content->childCount(); ++i)
        l.content->GetChild(i)->AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    l.Swipe({0, -300}, {0, 600}, 6);  // a flick
    ASSERT_NE(l.scroll->velocity().y, 0) << "gliding";
    l.Tap({0, 0});
    l.t.Step(2);
    EXPECT_EQ(l.scroll->velocity().y, 0) << "the touch stopped the glide";
    EXPECT_EQ(clicks + l.clicks, 0) << "and clicked nothing";
    float stopped = l.Offset();
    l.t.Step(20);
    EXPECT_FLOAT_EQ(l.Offset(), stopped) << "it stays where the finger stopped it";
    l.Tap({0, 0});
    l.t.Step(2);
    EXPECT_EQ(clicks, 1) << "at rest a tap clicks";

    l.Swipe({0, -100}, {0, 60}, 20);  // a slow push: the list creeps on
    ASSERT_NE(l.scroll->velocity().y, 0) << "creeping";
    l.Tap({0, 0});
    l.t.Step(2);
    EXPECT_EQ(clicks, 2) << "a list that only creeps looks at rest: the tap clicks";
    EXPECT_EQ(l.scroll->velocity().y, 0) << "and stops it";
}

// The wheel scrolls the list under the pointer by whole and partial notches, stops a glide, and
// halts at the ends without stretching them.
TEST(ScrollRect, TheMouseWheelScrollsTheListUnderThePointerUpToItsEnds) {
    List l;
    auto wheel = [&](float notches, Vector2 at = {0, 0}) {
        l.t.backend().Wheel(List::Screen(at), {0, notches});
        l.t.Step();
    };
    wheel(-1);
    EXPECT_NEAR(l.Offset(), ScrollRect::wheelStep, 0.01) << "towards the player: further down";
    wheel(-0.5f);
    EXPECT_NEAR(l.Offset(), 1.5f * ScrollRect::wheelStep, 0.01) << "a touchpad's part of a notch";
    EXPECT_NEAR(l.bar->value, l.scroll->verticalNormalizedPosition(), 1e-4) << "bar in step";
    wheel(1.5f);
    EXPECT_NEAR(l.Offset(), 0, 0.01);
    wheel(3);
    EXPECT_NEAR(l.Offset(), 0, 0.01) << "the top is a hard stop for the wheel";
    l.t.Run(1);
    EXPECT_NEAR(l.Offset(), 0, 0.01);
    wheel(-1000);
    EXPECT_NEAR(l.Offset(), l.Travel(), 0.01) << "and so is the bottom";
    EXPECT_FALSE(l.Animating());

    l.Swipe({0, 300}, {0, -600}, 6);  // a flick back up
    ASSERT_NE(l.scroll->velocity().y, 0) << "gliding";
    wheel(-1);
    EXPECT_EQ(l.scroll->velocity().y, 0) << "the wheel stops a glide";
    const float stopped = l.Offset();
    l.t.Step(10);
    EXPECT_FLOAT_EQ(l.Offset(), stopped);
}

TEST(ScrollRect, TheWheelAwayFromTheListOrOverAPanelAboveItScrollsNothing) {
    List l;
    l.t.backend().Wheel(List::Screen({0, viewHeight / 2 + 50}), {0, -1});  // just below the view
    l.t.Step();
    EXPECT_FLOAT_EQ(l.Offset(), 0);
    GameObject& panel = WidgetFixture::Widget(*l.canvas, "Panel", {0, 0}, {1242, 2208});
    panel.AddComponent<Image>();
    l.t.Step();
    l.t.backend().Wheel(List::Screen({0, 0}), {0, -1});
    l.t.Step();
    EXPECT_FLOAT_EQ(l.Offset(), 0) << "the panel covers the list";
    panel.SetActive(false);
    l.t.backend().Wheel(List::Screen({0, 0}), {0, -1});
    l.t.Step();
    EXPECT_NEAR(l.Offset(), ScrollRect::wheelStep, 0.01);
}

// A list that scrolls only sideways takes the up-and-down wheel: down shows what lies right.
TEST(ScrollRect, ASidewaysListTakesTheUpAndDownWheelAsWellAsTheSidewaysOne) {
    WidgetFixture f;
    GameObject& view = WidgetFixture::Widget(*f.canvas, "Row", {0, 0}, {600, 200});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.contentPath = "Content";
    scroll.vertical = false;
    scroll.horizontal = true;
    GameObject& content = WidgetFixture::Widget(view, "Content", {0, 0}, {3000, 200});
    auto& rt = *content.GetComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = {0, 0.5f};
    rt.pivot = {0, 0.5f};
    f.t.Step();
    auto left = [&] { return -300 - rt.CanvasRect().x; };  // how far it is scrolled right
    ASSERT_FLOAT_EQ(left(), 0);
    f.t.backend().Wheel(WidgetFixture::Screen({0, 0}), {0, -1});
    f.t.Step();
    EXPECT_NEAR(left(), ScrollRect::wheelStep, 0.01);
    f.t.backend().Wheel(WidgetFixture::Screen({0, 0}), {1, 0});
    f.t.Step();
    EXPECT_NEAR(left(), 2 * ScrollRect::wheelStep, 0.01);
    f.t.backend().Wheel(WidgetFixture::Screen({0, 0}), {0, 5});
    f.t.Step();
    EXPECT_NEAR(left(), 0, 0.01);
}

}  // namespace
