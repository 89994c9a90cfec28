// The level's board framed on the window: as large as the room under (or beside) the HUD allows,
// square tiles, the ring that links run around inside the window, the room left shared evenly,
// and presses still landing on the tile drawn under them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "LevelScreenFixture.h"
#include "data/TemplatePaths.h"
#include "screens/BoardFraming.h"

namespace {

struct FitCase {
    const char* what;
    Rect room;
    std::vector<Rect> clear;
    Vector2 extent;
    float zoom;
    Vector2 centre;
};

TEST(FitBoard, TakesTheSideWithTheMostRoomAndCentresInIt) {
    const Rect phone{-600, -1000, 1200, 2000};
    const Vector2 board{500, 500};
    const FitCase cases[] = {
        {"nothing to keep clear: the width limits", phone, {}, board, 1180 / 500.f, {0, 0}},
        {"a band at the top: the room under it",
         phone,
         {{-600, 600, 1200, 400}},
         board,
         1180 / 500.f,
         {0, -200}},
        {"a band at the top that leaves too little height",
         phone,
         {{-600, -100, 1200, 1100}},
         board,
         880 / 500.f,
         {0, -550}},
        {"a column on the right: the room left of it",
         {-1000, -600, 2000, 1200},
         {{300, -600, 700, 1200}},
         board,
         1180 / 500.f,
         {-350, 0}},
        {"something outside the room changes nothing",
         phone,
         {{700, 0, 100, 100}},
         board,
         1180 / 500.f,
         {0, 0}},
        {"two cuts: a top band, then buttons at the bottom",
         phone,
         {{-600, 600, 1200, 400}, {-600, -1000, 1200, 200}},
         board,
         1180 / 500.f,
         {0, -100}},
    };
    for (const FitCase& c : cases) {
        BoardView v = FitBoard(c.room, c.clear, c.extent, 10);
        EXPECT_NEAR(v.zoom, c.zoom, 1e-3) << c.what;
        EXPECT_NEAR(v.centre.x, c.centre.x, 0.5f) << c.what;
        EXPECT_NEAR(v.centre.y, c.centre.y, 0.5f) << c.what;
    }
    // No room at all (or no board): the framing as authored.
    BoardView none = FitBoard(phone, {{-700, -1100, 1400, 2200}}, board, 10);
    EXPECT_EQ(none.zoom, 1);
    EXPECT_EQ(none.centre, Vector2{});
    EXPECT_EQ(FitBoard(phone, {}, {0, 0}, 10).zoom, 1);
}

struct Shape {
    int w, h;
    float minAreaGain;  // the tiles' area against the authored framing's, at least
};

class LevelLayout : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        level.t.backend().SetWindowSize({float(GetParam().w), float(GetParam().h)});
        level.Load(12);
        camera = Object::Find("GameCamera")->GetComponent<Camera>();
    }
    Vector2 At(Vector3 world) const { return camera->WorldToScreenPoint(world); }
    // A widget's rect in window pixels, y down.
    static Rect OnScreen(const GameObject& o) {
        Rect r = o.GetComponent<RectTransform>()->CanvasRect();
        Vector2 topLeft = Screen::CanvasToScreen({r.x, r.y + r.h});
        float s = Screen::CanvasScale();
        return {topLeft.x, topLeft.y, r.w * s, r.h * s};
    }

    LevelScreenFixture level;
    Camera* camera = nullptr;
};

TEST_P(LevelLayout, TheBoardFillsTheRoomUnderTheHudWithSquareTiles) {
    ItemManager& board = level.board();
    const float w = float(GetParam().w), h = float(GetParam().h);
    // The pitch of the tiles on screen, across and down.
    const Vector2 a = At(board.GetItemPos(1, 1)), right = At(board.GetItemPos(2, 1)),
                  down = At(board.GetItemPos(1, 2));
    const float across = right.x - a.x, below = down.y - a.y;
    EXPECT_NEAR(across, below, 0.01f) << "square tiles";
    // As authored, the camera showed 22.1 units over the reference area's height.
    const float authored = scenes::tileSize * Screen::Viewport().h / 22.1f;
    EXPECT_GE(across * across, GetParam().minAreaGain * authored * authored)
        << across << " px tiles against " << authored;

    // The ring that links run around lies inside the window and under the HUD card.
    const Rect hud = OnScreen(*level.ui().gameObject().Find("safeTop/levelTip/hudCard"));
    const Vector2 topLeft = At(board.GetItemPos(0, 0)), bottomRight = At(board.GetItemPos(7, 9));
    EXPECT_GT(topLeft.x, 4);
    EXPECT_LT(bottomRight.x, w - 4);
    EXPECT_GT(topLeft.y, hud.y + hud.h);
    EXPECT_LT(bottomRight.y, h - 4);
    // Centred across, and the room above and below the board's frame shared evenly.
    const auto* frame = board.prefabParent->GetComponent<SpriteRenderer>();
    const Vector3 centre = board.prefabParent->position();
    const float top = At(centre + Vector3(0, frame->size().y / 2, 0)).y;
    const float bottom = At(centre - Vector3(0, frame->size().y / 2, 0)).y;
    EXPECT_NEAR(At(centre).x, w / 2, 1);
    EXPECT_NEAR(top - (hud.y + hud.h), h - bottom, 2)
        << "above " << top - (hud.y + hud.h) << " px, below " << h - bottom << " px";
}

TEST_P(LevelLayout, APressLandsOnTheTileDrawnUnderIt) {
    ItemManager& board = level.board();
    for (auto [x, y] : {std::pair{1, 1}, {6, 1}, {1, 8}, {6, 8}, {3, 4}}) {
        GameObject* tile = board.GetObject(x, y);
        if (!tile) continue;  // thinned out for the level's count
        EXPECT_EQ(Picking::Raycast(*camera, At(tile->position())), tile) << x << "," << y;
        // A third of a tile off its centre is still that tile.
        const float pitch = At(board.GetItemPos(2, 1)).x - At(board.GetItemPos(1, 1)).x;
        EXPECT_EQ(Picking::Raycast(*camera, At(tile->position()) + Vector2{pitch / 3, pitch / 3}),
                  tile)
            << x << "," << y;
    }
}

// The framing keeps the marks it found; showing, hiding or destroying one must still move the
// board at once (and never leave it reading a destroyed widget), and so must the window's size.
TEST_P(LevelLayout, TheBoardFollowsWhatItKeepsClearOf) {
    ItemManager& board = level.board();
    GameObject* hud = level.ui().gameObject().Find("safeTop/levelTip/hudCard");
    ASSERT_NE(hud, nullptr);
    const float framed = At(board.GetItemPos(0, 0)).y;
    hud->SetActive(false);
    level.t.Step();
    const float withoutHud = At(board.GetItemPos(0, 0)).y;
    EXPECT_LT(withoutHud, framed - 1) << "the board takes the room the hidden card leaves";
    hud->SetActive(true);
    level.t.Step();
    EXPECT_NEAR(At(board.GetItemPos(0, 0)).y, framed, 0.01f);
    Object::Destroy(hud);
    level.t.Step(2);
    EXPECT_NEAR(At(board.GetItemPos(0, 0)).y, withoutHud, 0.01f);
    // Long settled, the framing still follows the window.
    level.t.Step(30);
    const float pitch = At(board.GetItemPos(2, 1)).x - At(board.GetItemPos(1, 1)).x;
    level.t.backend().SetWindowSize({float(GetParam().w) * 0.8f, float(GetParam().h)});
    level.t.Step();
    EXPECT_LT(At(board.GetItemPos(2, 1)).x - At(board.GetItemPos(1, 1)).x, pitch * 0.9f);
}

// 19.5:9 must gain at least 8 % of area; no shape may lose any.
INSTANTIATE_TEST_SUITE_P(Shapes, LevelLayout,
                         ::testing::Values(Shape{540, 1170, 1.08f}, Shape{540, 960, 1},
                                           Shape{600, 800, 1}),
                         [](const auto& p) {
                             return std::to_string(p.param.w) + "x" + std::to_string(p.param.h);
                         });

}  // namespace
