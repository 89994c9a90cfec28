// The real level scene drawn through the SDL backend offscreen: the theme backdrop over every
// pixel of any window shape, and the feedback of play (a selection, a link with its line, a
// removal in mid-pop, a failed pair's shake), each saved as a PNG (in $TT_SHOT_DIR, else the
// temporary directory) to be looked at, and checked for what must be visible.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "FreshGame.h"
#include "SdlFrame.h"
#include "board/ItemAttribute.h"
#include "board/ItemManager.h"
#include "board/judgeRules_Manager.h"
#include "data/LevelManager.h"
#include "data/ThemeManager.h"
#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Random.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "platform/sdl/SdlBackend.h"
#include "play/GameManager.h"
#include "play/HintButton.h"
#include "play/TilePop.h"
#include "scenes/Scenes.h"
#include "screens/UIManager.h"

namespace {

// The SDL window with taps put in by the test, as a finger would make them; the rest is the SDL
// backend's own.
class TappedSdl : public Backend, public Window {
  public:
    explicit TappedSdl(std::unique_ptr<SdlBackend> sdl) : sdl_(std::move(sdl)) {}
    Window& window() override { return *this; }
    Renderer& renderer() override { return sdl_->renderer(); }
    AudioOutput& audio() override { return sdl_->audio(); }
    void Configure(const AppConfig& config) override { sdl_->Configure(config); }

    void PollEvents(InputState& input, BackendEvents& events) override {
        sdl_->PollEvents(input, events);
        if (!tap_) return;
        input.pressedThisFrame = true;
        input.pressPosition = input.pointerPosition = *tap_;
        tap_.reset();
    }
    void WaitEvent(int timeoutMs) override { sdl_->WaitEvent(timeoutMs); }
    Vector2 WindowSize() const override { return sdl_->WindowSize(); }
    bool IsHeadless() const override { return false; }
    uint64_t Ticks() const override { return sdl_->Ticks(); }
    void Tap(Vector2 at) { tap_ = at; }
    SdlBackend& sdl() { return *sdl_; }

  private:
    std::unique_ptr<SdlBackend> sdl_;
    std::optional<Vector2> tap_;
};

struct Shape {
    int w, h;
};

class LevelFeel : public ::testing::TestWithParam<Shape> {
  protected:
    void SetUp() override {
        store_ = FreshGameState();
        Random::Seed(3);
        Shape s = GetParam();
        auto sdl = std::make_unique<SdlBackend>(
            SdlOptions{.width = s.w, .height = s.h, .title = "level", .fontFile = {}});
        auto backend = std::make_unique<TappedSdl>(std::move(sdl));
        backend_ = backend.get();
        engine_ = std::make_unique<Engine>(std::move(backend));
        scenes::RegisterAll(*engine_);
        LevelManager::SetcurrentLevel(12);
        engine_->LoadSceneNow(scenes::levelScene);
        Step(30);
    }
    void TearDown() override {
        engine_.reset();
        Preferences::Use(nullptr);
    }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_->Step();
    }
    void Tap(const GameObject& tile) {
        backend_->Tap(Object::Find("GameCamera")
                          ->GetComponent<Camera>()
                          ->WorldToScreenPoint(tile.position()));
        Step(1);
    }
    SdlFrame Shot(const std::string& name) {
        RenderState::MarkDirty();
        engine_->Step();
        SdlFrame f;
        EXPECT_TRUE(backend_->sdl().ReadPixels(f.argb, f.w, f.h));
        Shape s = GetParam();
        std::filesystem::path png = ShotDir() / ("tt_level_" + name + "_" + std::to_string(s.w) +
                                                 "x" + std::to_string(s.h) + ".png");
        EXPECT_TRUE(backend_->sdl().SaveScreenshot(png)) << png;
        return f;
    }
    // The window point of a world point, in the frame's pixels.
    std::pair<int, int> PixelOf(const SdlFrame& f, Vector3 world) {
        Vector2 p = Object::Find("GameCamera")->GetComponent<Camera>()->WorldToScreenPoint(world);
        float scale = float(f.w) / Screen::WindowSize().x;
        return {int(p.x * scale), int(p.y * scale)};
    }
    GameObject* AnotherPicture(GameObject* of) {
        int id = of->GetComponent<ItemAttribute>()->Id();
        for (GameObject* t : ItemManager::Instance()->itemObjects)
            if (t->GetComponent<ItemAttribute>()->Id() != id) return t;
        return nullptr;
    }

    std::unique_ptr<PreferenceStore> store_;
    TappedSdl* backend_ = nullptr;
    std::unique_ptr<Engine> engine_;
};

// No pixel of the window shows the camera's plain background: the theme picture reaches every
// edge, and the world sprite under it no longer draws.
TEST_P(LevelFeel, TheThemeBackdropCoversTheWholeWindow) {
    SdlFrame f = Shot("board");
    Color sky = Object::Find("GameCamera")->GetComponent<Camera>()->backgroundColor;
    EXPECT_EQ(f.Count({0, 0, float(f.w), float(f.h)}, sky, 6), 0);
    for (auto [x, y] : {std::pair{0, 0}, {f.w - 1, 0}, {0, f.h - 1}, {f.w - 1, f.h - 1}})
        EXPECT_FALSE(f.NearAt(x, y, Color::black(), 30)) << x << "," << y;
    auto* world = Object::Find("ThemeSprite")->GetComponent<SpriteRenderer>();
    EXPECT_NE(world->sprite(), nullptr);
    EXPECT_FALSE(world->enabled());
}

TEST_P(LevelFeel, ALinkShowsItsLineThenThePairPopsAndFades) {
    auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
    ASSERT_FALSE(pairs.empty());
    auto [a, b] = pairs.front();
    Tap(*a);
    Step(8);
    Shot("selected");
    Tap(*b);
    Step(4);
    SdlFrame line = Shot("link");
    // The line's blue between or over the pair, and the spark on its way.
    auto [ax, ay] = PixelOf(line, a->position());
    auto [bx, by] = PixelOf(line, b->position());
    Rect around{float(std::min(ax, bx) - 60), float(std::min(ay, by) - 60),
                float(std::abs(ax - bx) + 120), float(std::abs(ay - by) + 120)};
    EXPECT_GT(line.Count(around, Color::Hex(0x1a9bff), 60), 20);
    Step(10);  // past the 0.2 s: the tiles are gone for the game
    EXPECT_FALSE(a->activeSelf());
    ASSERT_EQ(Object::FindObjectsOfType<TilePop>().size(), 2u);
    SdlFrame pop = Shot("midpop");
    auto [px, py] = PixelOf(pop, a->position());
    EXPECT_GT(pop.Count({float(px - 40), float(py - 40), 80, 80}, Color::white(), 30), 200);
    Step(40);
    EXPECT_TRUE(Object::FindObjectsOfType<TilePop>().empty());
}

TEST_P(LevelFeel, AFailedPairShakesUnderARedTint) {
    GameObject* a = ItemManager::Instance()->itemObjects.front();
    GameObject* b = AnotherPicture(a);
    ASSERT_NE(b, nullptr);
    Tap(*a);
    Step(8);
    Tap(*b);
    Step(7);  // near the far end of the first swing
    SdlFrame f = Shot("shake");
    auto [x, y] = PixelOf(
        f, ItemManager::Instance()->GetItemPos(a->GetComponent<ItemAttribute>()->RowX(),
                                               a->GetComponent<ItemAttribute>()->ColumnY()));
    EXPECT_GT(f.Count({float(x - 60), float(y - 60), 120, 120}, Color::Hex(0xff7a7a), 30), 100);
    Step(30);
    SdlFrame after = Shot("shake_after");
    EXPECT_LT(after.Count({float(x - 60), float(y - 60), 120, 120}, Color::Hex(0xff7a7a), 20),
              f.Count({float(x - 60), float(y - 60), 120, 120}, Color::Hex(0xff7a7a), 20) / 4);
}

// A hint: the pair glows round its edges, in the HUD the badge counts down.
TEST_P(LevelFeel, AHintGlowsRoundItsPair) {
    auto* hint = Object::FindObjectOfType<HintButton>();
    ASSERT_NE(hint, nullptr);
    SdlFrame before = Shot("hint_before");
    hint->GetComponent<Button>()->onClick.Invoke();
    ASSERT_TRUE(hint->showing());
    auto [a, b] = hint->shownPair();
    Step(6);
    SdlFrame f = Shot("hint");
    auto [x, y] = PixelOf(f, a->position());
    Rect around{float(x - 60), float(y - 60), 120, 120};
    EXPECT_GT(f.Count(around, Color::Hex(0xffd54a), 40),
              before.Count(around, Color::Hex(0xffd54a), 40) + 30);
    EXPECT_EQ(hint->gameObject().Find("badge/count")->GetComponent<Text>()->text(), "2");
}

// Play in the window (pairs linked, popping with their sparks and the combo rising, a failed pair
// shaking, the pause overlay fading in over the board and out again): every few frames what the
// window holds is what drawing the whole frame gives, though frames draw only what changed.
TEST_P(LevelFeel, TheWindowHoldsWhatWholeFramesDraw) {
    SdlBackend& sdl = backend_->sdl();
    int compared = 0;
    auto play = [&](int frames) {
        for (int i = 1; i <= frames; ++i) {
            engine_->Step();
            if (i % 3 != 0) continue;
            SdlFrame shown, whole;
            ASSERT_TRUE(sdl.ReadShownPixels(shown.argb, shown.w, shown.h));
            ASSERT_TRUE(sdl.ReadPixels(whole.argb, whole.w, whole.h));
            ASSERT_TRUE(shown.argb == whole.argb) << "comparison " << compared;
            ++compared;
        }
    };
    for (int pair = 0; pair < 3; ++pair) {
        auto pairs = judgeRules_Manager::Instance()->LinkablePairs();
        ASSERT_FALSE(pairs.empty());
        auto [a, b] = pairs.front();
        Tap(*a);
        play(6);
        Tap(*b);
        play(30);
    }
    GameObject* a = ItemManager::Instance()->itemObjects.front();
    Tap(*a);
    play(6);
    Tap(*AnotherPicture(a));
    play(24);
    auto* ui = Object::FindObjectOfType<UIManager>();
    ASSERT_NE(ui, nullptr);
    ui->pauseBtn->onClick.Invoke();
    play(30);
    ui->pauseBtn->onClick.Invoke();
    play(30);
    EXPECT_GT(compared, 60);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LevelFeel,
                         ::testing::Values(Shape{540, 1170}, Shape{540, 960}, Shape{960, 540}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             return std::to_string(shape.param.w) + "x" +
                                    std::to_string(shape.param.h);
                         });

}  // namespace
