// A button that opens a panel and carries a news dot, on a small screen built in code: what a new
// start-screen panel relies on without any code of the start panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FreshGame.h"
#include "data/NewsFlags.h"
#include "engine/Log.h"
#include "engine/ui/LeavingTap.h"
#include "screens/PanelOpener.h"
#include "ui/WidgetFixture.h"

namespace {

constexpr const char* key = "新东西";
enum class News { none, set };

// Counts the showings of the screen that holds the buttons.
struct Showings : Behaviour<Showings> {
    int count = 0;
    void OnEnable() override { ++count; }
};

struct OpenerScreen {
    std::unique_ptr<PreferenceStore> store = FreshGameState();
    WidgetFixture w;
    GameObject* screen = nullptr;
    GameObject* panel = nullptr;
    Showings* showings = nullptr;

    // Two buttons side by side that open "panel"; `dot` names their news dot child.
    OpenerScreen(const std::string& panelName, const std::string& newsKey, const char* dot,
                 News news = News::none) {
        NewsFlags::Set(key, news == News::set);
        screen = &WidgetFixture::Widget(*w.canvas, "screen", {0, 0}, {1242, 2208});
        screen->SetActive(false);  // shown once the openers have their fields, as a file does
        showings = &screen->AddComponent<Showings>();
        for (float x : {-300.f, 300.f}) {
            GameObject& b =
                WidgetFixture::Widget(*screen, x < 0 ? "left" : "right", {x, 0}, {300, 200});
            b.AddComponent<Image>();
            b.AddComponent<Button>();
            WidgetFixture::Widget(b, "badge", {120, 80}, {60, 60}).AddComponent<Image>();
            auto& opener = b.AddComponent<PanelOpener>();
            opener.panel = panelName;
            opener.newsKey = newsKey;
            opener.newsDot = dot;
            opener.openLog = "打开了";
        }
        panel = &WidgetFixture::Widget(*w.canvas, "panel", {0, 600}, {400, 400});
        panel->SetActive(false);
        screen->SetActive(true);
        w.t.Step();
    }
    ~OpenerScreen() { Preferences::Use(nullptr); }
    bool DotShown(const char* button) { return screen->Find(button)->GetChild(0)->activeSelf(); }
    void Press(float x) {
        w.Tap({x, 0});
        w.t.Step(2);
    }
};

TEST(PanelOpener, TheNewsDotFollowsItsFlagAndAPressClearsItOnEveryButtonThatShowsIt) {
    OpenerScreen s("panel", key, "badge", News::set);
    EXPECT_TRUE(s.DotShown("left"));
    EXPECT_TRUE(s.DotShown("right"));
    int showings = s.showings->count;
    LogCapture log;

    s.Press(-300);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_FALSE(NewsFlags::Get(key)) << "cleared in the store, so for good";
    EXPECT_FALSE(s.DotShown("left"));
    EXPECT_FALSE(s.DotShown("right")) << "the screen is shown afresh after the flag is cleared";
    EXPECT_EQ(s.showings->count, showings + 1);
    EXPECT_EQ(log.Count("打开了"), 1);
}

TEST(PanelOpener, WithoutNewsThePressOnlyOpensThePanel) {
    OpenerScreen s("panel", "", "");
    int showings = s.showings->count;
    s.Press(300);
    EXPECT_TRUE(s.panel->activeSelf());
    EXPECT_EQ(s.showings->count, showings) << "nothing to refresh";
    EXPECT_TRUE(s.DotShown("left")) << "a dot without a flag is left as the scene has it";
}

TEST(PanelOpener, TheSecondHalfOfADoubleTapThatLeftAScreenOpensNothing) {
    OpenerScreen s("panel", key, "badge");
    s.w.Move({-300, 0});
    s.w.t.Step();
    ui::NoteLeavingTap();
    s.Press(-300);
    EXPECT_FALSE(s.panel->activeSelf());
    s.w.t.Run(1);
    s.Press(-300);
    EXPECT_TRUE(s.panel->activeSelf()) << "a tap of its own opens it";
    // The noted tap outlives this engine: leave it far from where the other cases press.
    s.w.Move({0, -900});
    s.w.t.Step();
    ui::NoteLeavingTap();
}

TEST(PanelOpener, AMissingPanelOrDotIsLoggedAndTheFlagStays) {
    LogCapture log;
    OpenerScreen s("nowhere", key, "dot", News::set);
    EXPECT_EQ(log.Count(LogLevel::error, "dot"), 2) << "one line for each button";
    s.Press(-300);
    EXPECT_EQ(log.Count(LogLevel::error, "PanelOpener: no panel \"nowhere\""), 1);
    EXPECT_TRUE(NewsFlags::Get(key));
    EXPECT_FALSE(s.panel->activeSelf());
}

}  // namespace
