// The windowed frame loop on a scripted clock: game time follows real time whatever the input
// does, the loop sleeps while idle and never spins on a queued event, and a loaded scene shows its
// first frame at once.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "PacedBackend.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/Tween.h"

namespace {

using Kind = PacedBackend::Event::Kind;

struct Loop {
    PacedBackend* backend;
    std::unique_ptr<Engine> engine;
    Loop() {
        auto b = std::make_unique<PacedBackend>();
        backend = b.get();
        engine = std::make_unique<Engine>(std::move(b));
    }
    double step() const { return engine->options().frameTime; }
    double gameSeconds() const { return double(Time::frameCount()) * step(); }
};

struct InputCase {
    const char* name;
    bool moving;     // a pointer event every 10 ms
    bool held;       // ... while the button is held (a drag)
    bool tapping;    // a tap every 300 ms
    bool animating;  // a tween runs the whole time
};

class GameTime : public ::testing::TestWithParam<InputCase> {};

TEST_P(GameTime, FollowsRealTimeWithinOneStepAndTheLoopNeverSpins) {
    const InputCase& c = GetParam();
    Loop loop;
    GameObject& o = loop.engine->world().CreateObject("o");
    if (c.animating) Tweens::LocalMoveX(o, 100, 60.f);
    PacedBackend& b = *loop.backend;
    const uint64_t start = b.now(), end = start + 10000;
    if (c.held) b.Schedule({Kind::down, start + 5, {10, 10}});
    if (c.moving) b.ScheduleMotion(start + 10, end, 10);
    if (c.tapping)
        for (uint64_t t = start + 150; t < end; t += 300) {
            b.Schedule({Kind::down, t, {50, 50}});
            b.Schedule({Kind::up, t + 60, {50, 50}});
        }
    PacedBackend::RunUntil(*loop.engine, b, end);

    double real = double(b.now() - start) / 1000.0;
    EXPECT_NEAR(loop.gameSeconds(), real, loop.step()) << c.name;
    EXPECT_EQ(b.waitsWithEventQueued, 0) << c.name;
    // Idle turns come ten times a second; anything moving gets a turn per step at most. Only a
    // loop with nothing moving wakes for the pointer's events, at most one turn each.
    int steps = int(real / loop.step()) + 1;
    int events = c.moving && !c.animating ? 1000 : 0;
    int bound = c.animating || c.held || c.tapping ? steps + events : int(real * 10) + 2 + events;
    EXPECT_LE(b.turns, bound) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    FrameLoop, GameTime,
    ::testing::Values(InputCase{"still", false, false, false, false},
                      InputCase{"moving", true, false, false, false},
                      InputCase{"dragging", true, true, false, false},
                      InputCase{"tapping", false, false, true, false},
                      InputCase{"moving while animating", true, false, false, true},
                      InputCase{"tapping while moving", true, false, true, false}),
    [](const auto& param) {
        std::string n = param.param.name;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

// Sets a picture on the first frame, as the board does when it lays out its tiles.
class LaysOutOnFirstFrame : public Behaviour<LaysOutOnFirstFrame> {
  public:
    static inline bool laidOut = false;
    void Start() override {
        laidOut = true;
        RenderState::MarkDirty();
    }
};

// Loads scene 1 in the frame after a press.
class LoadsOnPress : public Behaviour<LoadsOnPress> {
  public:
    void Update() override {
        if (Input::GetPrimaryPressDown()) SceneManager::LoadScene(1);
    }
};

TEST(FrameLoop, ALoadedSceneDrawsItsFirstFrameAtOnceAndNeverHalfMade) {
    Loop loop;
    PacedBackend& b = *loop.backend;
    std::vector<bool> laidOutAtRender;
    b.onRender = [&] { laidOutAtRender.push_back(LaysOutOnFirstFrame::laidOut); };
    loop.engine->RegisterScene(
        0, "menu", [](World& w) { w.CreateObject("menu").AddComponent<LoadsOnPress>(); });
    loop.engine->RegisterScene(
        1, "board", [](World& w) { w.CreateObject("board").AddComponent<LaysOutOnFirstFrame>(); });
    LaysOutOnFirstFrame::laidOut = false;
    loop.engine->LoadScene(0);  // asked for before the loop, as the automatic player does
    const uint64_t start = b.now();
    PacedBackend::RunUntil(*loop.engine, b, start + 500);
    ASSERT_FALSE(b.renderTimes.empty());
    EXPECT_EQ(b.renderTimes.front(), start);  // the first scene: its first frame at once

    b.renderTimes.clear();
    laidOutAtRender.clear();
    const uint64_t press = b.now() + 7;
    b.Schedule({Kind::down, press, {10, 10}});
    b.Schedule({Kind::up, press + 80, {10, 10}});
    PacedBackend::RunUntil(*loop.engine, b, press + 500);
    ASSERT_TRUE(LaysOutOnFirstFrame::laidOut);
    ASSERT_FALSE(laidOutAtRender.empty());
    // No frame of the new scene is drawn before it laid itself out...
    EXPECT_TRUE(laidOutAtRender.front());
    // ...and the laid-out frame follows the press that asked for it within two steps.
    EXPECT_LE(b.renderTimes.front() - press, uint64_t(2 * loop.step() * 1000 + 1));
    EXPECT_NEAR(loop.gameSeconds(), double(b.now() - start) / 1000.0, loop.step());
}

// Notes the loop's turn in which it started.
struct NotesStart : Behaviour<NotesStart> {
    static inline std::vector<int>* turns = nullptr;
    static inline const PacedBackend* backend = nullptr;
    void Start() override { turns->push_back(backend->turns); }
};

// Once the game shows a picture, a scene change is two turns: one builds the next scene while the
// old picture stays up, the next runs its first step and draws it, so no single turn holds both.
// The first scene has nothing to keep up: it is built, stepped and drawn in one turn.
TEST(FrameLoop, ASceneAfterTheFirstIsBuiltInATurnOfItsOwnAndDrawnInTheNext) {
    Loop loop;
    PacedBackend& b = *loop.backend;
    std::vector<int> built, started, drawn;
    NotesStart::turns = &started;
    NotesStart::backend = &b;
    b.onRender = [&] { drawn.push_back(b.turns); };
    for (int index : {0, 1})
        loop.engine->RegisterScene(index, "scene", [&b, &built, index](World& w) {
            built.push_back(b.turns);
            GameObject& o = w.CreateObject("o");
            o.AddComponent<NotesStart>();
            if (index == 0) o.AddComponent<LoadsOnPress>();
        });
    loop.engine->LoadScene(0);
    PacedBackend::RunUntil(*loop.engine, b, b.now() + 300);
    ASSERT_EQ(built.size(), 1u);
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(started, built);
    EXPECT_EQ(drawn.front(), built.front());

    // Late in the idle wait, so that the turn owes more than the step that loads the scene.
    const uint64_t press = b.now() + 50;
    b.Schedule({Kind::down, press, {10, 10}});
    b.Schedule({Kind::up, press + 80, {10, 10}});
    drawn.clear();
    PacedBackend::RunUntil(*loop.engine, b, press + 500);
    ASSERT_EQ(built.size(), 2u);
    ASSERT_EQ(started.size(), 2u);
    std::vector<int> drawnSinceBuilt;
    for (int turn : drawn)
        if (turn >= built[1]) drawnSinceBuilt.push_back(turn);
    ASSERT_FALSE(drawnSinceBuilt.empty());
    EXPECT_EQ(started[1], built[1] + 1);
    EXPECT_EQ(drawnSinceBuilt.front(), built[1] + 1);
}

// Records the clock of the first step that sees the wheel turn.
struct WheelWatch : Behaviour<WheelWatch> {
    static inline std::optional<uint64_t> seenAt;
    static inline const PacedBackend* clock = nullptr;
    void Update() override {
        if (!seenAt && !(Input::State().wheel == Vector2{})) seenAt = clock->now();
    }
};

// A turn of the wheel on a screen at rest is seen by the next step, as a press is, however soon
// after the last step it comes, and not only after the idle wait.
TEST(FrameLoop, ATurnOfTheWheelIsSeenWithinAStep) {
    for (uint64_t after : {1, 5, 12, 40}) {
        SCOPED_TRACE(after);
        Loop loop;
        PacedBackend& b = *loop.backend;
        WheelWatch::seenAt.reset();
        WheelWatch::clock = &b;
        loop.engine->RegisterScene(
            0, "list", [](World& w) { w.CreateObject("list").AddComponent<WheelWatch>(); });
        loop.engine->LoadScene(0);
        PacedBackend::RunUntil(*loop.engine, b, b.now() + 500);
        const uint64_t turn = b.now() + after;
        b.Schedule({Kind::wheel, turn, {10, 10}});
        PacedBackend::RunUntil(*loop.engine, b, turn + 300);
        ASSERT_TRUE(WheelWatch::seenAt.has_value());
        EXPECT_LE(*WheelWatch::seenAt - turn, uint64_t(loop.step() * 1000 + 1));
    }
}

}  // namespace
