// A panel fitted to its list: a card only as tall as its rows, a scrollbar only with something to
// scroll.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "TestEngine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "engine/ui/PanelFit.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiTree.h"

namespace {

enum class ListAt { inCard, besideCard };

// A stretched panel root with a card and a scroll view of `rows` rows of 200, either inside the
// card (inset 100 at the top and bottom) or beside it (the same inset, as a sibling).
struct FittedPanel {
    TestEngine t;
    GameObject* panel = nullptr;
    GameObject* card = nullptr;
    GameObject* list = nullptr;
    GameObject* content = nullptr;
    GameObject* bar = nullptr;

    FittedPanel(Vector2 window, int rows, ListAt at, float kept = 0) : t(window) {
        t.engine().RegisterScene(0, "Panel", [&](World& w) {
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>();
            canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
            panel = &Stretched(canvas.CreateChild("panel"), {0, 0});
            card = &Tall(panel->CreateChild("card"), {1000, -400});
            GameObject& holder = at == ListAt::inCard ? *card : *panel;
            list = &Tall(holder.CreateChild("list"), {900, at == ListAt::inCard ? -200.f : -600.f});
            auto& view = list->AddComponent<ScrollRect>();
            view.contentPath = "content";
            view.scrollbarPath = "bar";
            content = &Stretched(list->CreateChild("content"), {0, 0});
            auto* crt = content->GetComponent<RectTransform>();
            crt->anchorMin = {0, 1};
            crt->pivot = {0.5f, 1};
            content->AddComponent<VerticalLayoutGroup>();
            for (int i = 0; i < rows; ++i)
                content->CreateChild("row").AddComponent<RectTransform>(Vector2{900, 200});
            bar = &list->CreateChild("bar");
            bar->AddComponent<RectTransform>(Vector2{16, 400});
            bar->AddComponent<Scrollbar>();
            auto& fit = panel->AddComponent<PanelFit>();
            fit.listPath = at == ListAt::inCard ? "card/list" : "list";
            fit.bodyPath = "card";
            fit.minListHeight = kept;
        });
        t.engine().LoadSceneNow(0);
        t.Step(2);
    }
    static GameObject& Stretched(GameObject& o, Vector2 size) {
        auto& rt = o.AddComponent<RectTransform>(size);
        rt.anchorMin = {0, 0};
        rt.anchorMax = {1, 1};
        return o;
    }
    // Stretched top to bottom, `size.y` added to the parent's height.
    static GameObject& Tall(GameObject& o, Vector2 size) {
        auto& rt = o.AddComponent<RectTransform>(size);
        rt.anchorMin = {0.5f, 0};
        rt.anchorMax = {0.5f, 1};
        return o;
    }
    float Height(const GameObject* o) const {
        return o->GetComponent<RectTransform>()->RectSize().y;
    }
};

TEST(PanelFit, ACardShrinksToItsFewRowsWhereverItsListIs) {
    for (ListAt at : {ListAt::inCard, ListAt::besideCard}) {
        FittedPanel p({540, 960}, 3, at);
        // 2208 tall: the card would be 1808 and the list 1608; its rows need 600.
        EXPECT_FLOAT_EQ(p.Height(p.list), 600) << int(at);
        EXPECT_FLOAT_EQ(p.Height(p.card), 800) << int(at);
        EXPECT_FALSE(p.bar->activeSelf()) << "nothing to scroll";
        // The list keeps its place in the card: both shrink about the same middle.
        Rect card = FrameOf(*p.card).CanvasRect(), list = FrameOf(*p.list).CanvasRect();
        EXPECT_NEAR((card.y + card.h) - (list.y + list.h), 100, 0.01) << int(at);
    }
}

TEST(PanelFit, AListOfManyRowsKeepsItsRoomAndItsScrollbar) {
    FittedPanel p({540, 960}, 30, ListAt::inCard);
    EXPECT_FLOAT_EQ(p.Height(p.card), 1808);
    EXPECT_TRUE(p.bar->activeSelf());
}

// A kept height holds the card open over few rows, never beyond its room, and shows no scrollbar
// for the empty part.
TEST(PanelFit, AKeptHeightHoldsTheListOpenOverFewRowsUpToItsRoom) {
    struct Case {
        int rows;
        float kept, list;
    };
    for (Case c : {Case{2, 1000, 1000}, Case{8, 1000, 1600}, Case{2, 3000, 1608}}) {
        FittedPanel p({540, 960}, c.rows, ListAt::inCard, c.kept);
        EXPECT_FLOAT_EQ(p.Height(p.list), c.list) << c.rows << " rows, " << c.kept;
        EXPECT_FLOAT_EQ(p.Height(p.card), c.list + 200) << c.rows << " rows, " << c.kept;
        EXPECT_FALSE(p.bar->activeSelf()) << c.rows << " rows, " << c.kept;
    }
}

TEST(PanelFit, RowsAddedLaterGrowTheCardBackUpToItsRoom) {
    FittedPanel p({540, 960}, 2, ListAt::besideCard);
    EXPECT_FLOAT_EQ(p.Height(p.list), 400);
    for (int i = 0; i < 20; ++i)
        p.content->CreateChild("row").AddComponent<RectTransform>(Vector2{900, 200});
    p.t.Step();
    EXPECT_FLOAT_EQ(p.Height(p.list), 1608);
    EXPECT_TRUE(p.bar->activeSelf());
}

TEST(PanelFit, AMissingListOrAListThatDoesNotScrollIsLogged) {
    LogCapture log;
    TestEngine t;
    t.engine().RegisterScene(0, "Panel", [](World& w) {
        GameObject& canvas = w.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>(Vector2{1242, 2208});
        GameObject& a = canvas.CreateChild("a");
        a.AddComponent<RectTransform>();
        a.AddComponent<PanelFit>().listPath = "nowhere";
        GameObject& b = canvas.CreateChild("b");
        b.AddComponent<RectTransform>();
        b.CreateChild("plain").AddComponent<RectTransform>();
        b.AddComponent<PanelFit>().listPath = "plain";
    });
    t.engine().LoadSceneNow(0);
    t.Step(2);
    EXPECT_EQ(log.Count(LogLevel::error, "PanelFit: \"a\" has no widget \"nowhere\""), 1);
    EXPECT_EQ(log.Count(LogLevel::error, "PanelFit: \"plain\" is no scroll view"), 1);
}

}  // namespace
