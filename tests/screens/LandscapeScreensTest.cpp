// The level and start screens in a landscape window are arranged for its width: the board as tall
// as the window with the HUD beside it, the start screen in columns, every button at least 44 px
// and every text at least 14 px. Phone shapes keep the portrait arrangement.
#include <gtest/gtest.h>

#include <string>

#include "LevelScreenFixture.h"
#include "StartFixture.h"
#include "engine/ui/UiTree.h"
#include "play/ComboManager.h"
#include "screens/BoardFraming.h"

namespace {

constexpr float minTarget = 44, minText = 14;  // window pixels

Rect OnScreen(const GameObject& o) {
    Rect r = FrameOf(o).CanvasRect();
    Vector2 topLeft = Screen::CanvasToScreen({r.x, r.y + r.h});
    float s = Screen::CanvasScale();
    return {topLeft.x, topLeft.y, r.w * s, r.h * s};
}

bool Inside(const Rect& r, Vector2 window) {
    return r.x >= 0 && r.y >= 0 && r.x + r.w <= window.x && r.y + r.h <= window.y;
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Every shown text big enough to read.
void ExpectReadable() {
    for (Text* t : Object::FindObjectsOfType<Text>()) {
        if (t->text().empty()) continue;
        EXPECT_GE(float(t->fontSize) * FrameOf(t->gameObject()).scale.y * Screen::CanvasScale(),
                  minText)
            << t->gameObject().name() << " " << t->text();
    }
}

// Every shown button big enough to tap and inside the window, every shown text big enough to read.
void ExpectReadableAndTappable(Vector2 window) {
    int buttons = 0;
    for (Button* b : Object::FindObjectsOfType<Button>()) {
        Rect r = OnScreen(b->gameObject());
        EXPECT_GE(std::min(r.w, r.h), minTarget) << b->gameObject().name();
        EXPECT_TRUE(Inside(r, window)) << b->gameObject().name();
        ++buttons;
    }
    EXPECT_GT(buttons, 0);
    ExpectReadable();
}

TEST(LandscapeLevel, TheBoardIsAsTallAsTheWindowWithTheHudBesideIt) {
    LevelScreenFixture level;
    const Vector2 window{960, 540};
    level.t.backend().SetWindowSize(window);
    level.Load(12);
    ASSERT_EQ(Screen::CurrentArrangement(), Arrangement::landscape);

    Camera* camera = Object::Find("GameCamera")->GetComponent<Camera>();
    ItemManager& board = level.board();
    const Vector2 topLeft = camera->WorldToScreenPoint(board.GetItemPos(0, 0));
    const Vector2 bottomRight = camera->WorldToScreenPoint(board.GetItemPos(7, 9));
    const float pitch = camera->WorldToScreenPoint(board.GetItemPos(2, 1)).x -
                        camera->WorldToScreenPoint(board.GetItemPos(1, 1)).x;
    EXPECT_GE(pitch, minTarget) << "tiles are targets too";
    // The ring's cells, half a ring wide, reach to the window's margins.
    const float ring = pitch * ItemManager::ringShare;
    EXPECT_GT(bottomRight.y - topLeft.y + ring, 0.9f * window.y);
    const Rect boardRect{topLeft.x - ring / 2, topLeft.y - ring / 2,
                         bottomRight.x - topLeft.x + ring, bottomRight.y - topLeft.y + ring};
    EXPECT_TRUE(Inside(boardRect, window));
    for (KeepClearOfBoard* hud : Object::FindObjectsOfType<KeepClearOfBoard>()) {
        Rect r = OnScreen(hud->gameObject());
        EXPECT_FALSE(Overlap(r, boardRect)) << hud->gameObject().name();
        EXPECT_GT(r.x, boardRect.x + boardRect.w) << hud->gameObject().name() << " beside it";
    }
    ExpectReadableAndTappable(window);
}

TEST(LandscapeStart, TheStartScreenIsInColumnsWithNothingSmallOrOverlapping) {
    const Vector2 window{960, 540};
    StartFixture start(window);
    start.LoadStart();
    ASSERT_EQ(Screen::CurrentArrangement(), Arrangement::landscape);
    ExpectReadableAndTappable(window);
    // The logo, the theme card and the way in side by side, clear of one another.
    const Rect logo = OnScreen(start.Find("startPanel/top/logo"));
    const Rect card = OnScreen(start.Find("startPanel/center/themeBtn"));
    const Rect play = OnScreen(start.Find("startPanel/bottom/startGameBtn"));
    const Rect bar = OnScreen(start.Find("startPanel/bottom/bg"));
    for (const Rect& r : {logo, card, play, bar}) EXPECT_TRUE(Inside(r, window));
    EXPECT_LT(logo.x + logo.w, card.x);
    EXPECT_LT(card.x + card.w, std::min(play.x, bar.x));
    EXPECT_LT(play.y + play.h, bar.y);
}

// The loading screen is the first thing a landscape window shows: laid out for it too, its
// logo, bar and words in the window, apart and readable.
TEST(LandscapeStart, TheLoadingScreenIsLaidOutForTheWindow) {
    const Vector2 window{960, 540};
    StartFixture start(window);
    start.t().engine().LoadSceneNow(scenes::loadingScene);
    start.t().Step();
    ASSERT_EQ(Screen::CurrentArrangement(), Arrangement::landscape);
    ExpectReadable();
    const Rect logo = OnScreen(start.Find("loadingPanel/logo"));
    const Rect bar = OnScreen(start.Find("loadingPanel/loadingSlider"));
    const Rect words = OnScreen(start.Find("loadingPanel/tip"));
    for (const Rect& r : {logo, bar, words}) EXPECT_TRUE(Inside(r, window));
    EXPECT_LT(logo.y + logo.h, bar.y);
    EXPECT_LT(bar.y + bar.h, words.y);
    EXPECT_GT(logo.h, 0.3f * window.y) << "the logo as large as the window's height allows";
}

// A desktop window turned from tall to wide during a level: the combo still rises to just under
// the HUD card, which moved beside the board, not to where the card stood before.
TEST(LandscapeLevel, TheComboRisesUnderTheHudCardAfterTheWindowTurns) {
    LevelScreenFixture level;
    level.Load(12);
    ASSERT_EQ(Screen::CurrentArrangement(), Arrangement::portrait);
    level.t.backend().SetWindowSize({960, 540});
    level.t.Step(2);
    ASSERT_EQ(Screen::CurrentArrangement(), Arrangement::landscape);
    ComboManager& combo = *ComboManager::Instance();
    combo.comboState = ComboState::sucess;
    combo.comboNum = 2;
    level.ui().SetComboText();
    level.t.Run(0.7f);
    GameObject& tip = *level.ui().gameObject().Find("safeTop/levelTip");
    const Rect hud = OnScreen(*tip.Find("hudCard")), rising = OnScreen(*tip.Find("comboTipText"));
    EXPECT_NEAR(rising.x + rising.w / 2, hud.x + hud.w / 2, 2);
    EXPECT_GT(rising.y + rising.h / 2, hud.y + hud.h / 2) << "below the card's middle";
    EXPECT_LT(rising.y, hud.y + hud.h + 0.2f * 540) << "and near its foot";
}

// Phone-shaped windows (and a phone's browser held upright) keep the portrait arrangement: the
// HUD band at the top, the start button at the bottom.
TEST(LandscapeLevel, PhoneShapesStayPortrait) {
    for (Vector2 window : {Vector2{540, 960}, Vector2{540, 1170}, Vector2{600, 800}}) {
        LevelScreenFixture level;
        level.t.backend().SetWindowSize(window);
        level.Load(12);
        EXPECT_EQ(Screen::CurrentArrangement(), Arrangement::portrait);
        Rect hud = OnScreen(*level.ui().gameObject().Find("safeTop/levelTip/hudCard"));
        EXPECT_LT(hud.y, 0.05f * window.y);
        EXPECT_NEAR(hud.x + hud.w / 2, window.x / 2, 2);
    }
    StartFixture start(Vector2{540, 1170});
    start.LoadStart();
    EXPECT_EQ(Screen::CurrentArrangement(), Arrangement::portrait);
    EXPECT_GT(OnScreen(start.Find("startPanel/bottom/startGameBtn")).y, 0.7f * 1170);
}

}  // namespace
