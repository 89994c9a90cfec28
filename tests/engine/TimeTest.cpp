/*
 * Steps an engine in frames of 1/60 s and checks when routines resume and where tweens leave their
 * object. Each test starts waits or tweens, steps past or short of their end, then compares
 * recorded steps, positions and callback counts. Durations count scaled time, so changing one
 * means working out the Step calls again.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/Time.h"

namespace {

class Sequencer : public Behaviour<Sequencer> {
  public:
    std::vector<std::string> steps;
    // The tag is taken by value so that the coroutine keeps its own copy; a reference to the
    // caller's temporary string would dangle after the first wait.
    Routine Sequence(std::string tag, float first, float second) {
        steps.push_back(tag + "0@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{first};
        steps.push_back(tag + "1@" + std::to_string(Time::frameCount()));
        co_await WaitForSeconds{second};
        steps.push_back(tag + "2@" + std::to_string(Time::frameCount()));
    }
};

TEST(Routines, WaitsResumeAfterScaledTimeAndSeveralRunAtOnce) {
    TestEngine t;  // 60 frames per second
    auto& s = t.world().CreateObject("s").AddComponent<Sequencer>();
    t.Step();  // frame 1
    s.StartRoutine(s.Sequence("a", 0.2f, 0.1f));
    s.StartRoutine(s.Sequence("b", 0.1f, 0.1f));
    EXPECT_EQ(s.steps, (std::vector<std::string>{"a0@1", "b0@1"}));  // first step runs at once
    // This reaches frame 21, past the last step at 19. Both routines are due on frame 13, where a1
    // comes before b2.
    t.Step(20);
    // 0.1 s is 6 frames and 0.2 s is 12 frames after the starting frame.
    EXPECT_EQ(s.steps,
              (std::vector<std::string>{"a0@1", "b0@1", "b1@7", "a1@13", "b2@13", "a2@19"}));
}

TEST(Routines, TimeScaleZeroFreezesWaitsAndDestroyStopsThem) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("s");
    auto& s = o.AddComponent<Sequencer>();
    s.StartRoutine(s.Sequence("a", 0.1f, 0.1f));
    Time::SetTimeScale(0);
    t.Step(60);
    EXPECT_EQ(s.steps.size(), 1u);
    Time::SetTimeScale(1);
    // Six frames cover the 0.1 s wait; the seventh is slack, too little to end the second wait as
    // well.
    t.Step(7);
    EXPECT_EQ(s.steps.size(), 2u);
    t.world().Destroy(&o);
    t.Step(30);  // the routine died with its owner; nothing touches freed memory (ASan would say)
    EXPECT_EQ(t.engine().routines().Count(), 0u);
}

TEST(Tweens, ReachEndValuesThenRunKillCallbackOnce) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    int kills = 0;
    Tweens::Move(o, {3, -2, 0}, 0.5f).OnKill([&] { ++kills; });
    Tweens::Scale(o, 0.4f, 0.25f);
    t.Step(10);
    EXPECT_GT(o.position().x, 0.f);
    EXPECT_LT(o.position().x, 3.f);
    t.Step(30);
    // The comparison is exact, so the tween has to land on its end value, not merely near it.
    EXPECT_EQ(o.position(), (Vector3{3, -2, 0}));
    EXPECT_EQ(o.localScale(), (Vector3{0.4f, 0.4f, 0.4f}));
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, TheLaterOfTwoTweensOnOneObjectDecidesTheEnd) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    Tweens::LocalMove(o, {5, 0, 0}, 0.3f);
    t.Step(5);
    Tweens::LocalMove(o, {-1, 0, 0}, 0.3f);
    t.Step(60);
    EXPECT_EQ(o.localPosition(), (Vector3{-1, 0, 0}));
}

TEST(Tweens, AShorterLaterTweenStillDecidesTheAxesItMoves) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    int kills = 0;
    Tweens::LocalMove(o, {5, 5, 0}, 1.0f).OnKill([&] { ++kills; });
    t.Step(5);
    Tweens::LocalMoveX(o, -1, 0.2f);  // takes x only; the first tween keeps moving y
    // The x tween is over about frame 17 but the older one runs to frame 60, so if it still wrote
    // x, x would end at 5.
    t.Step(90);
    EXPECT_EQ(o.localPosition(), (Vector3{-1, 5, 0}));
    EXPECT_EQ(kills, 1);  // the older tween still ran its course and its callback
    Tweens::LocalMove(o, {0, 0, 0}, 1.0f);
    t.Step(5);
    Tweens::Move(o, {2, 2, 0}, 0.1f);
    t.Step(90);
    EXPECT_EQ(o.localPosition(), (Vector3{2, 2, 0}));
}

TEST(Tweens, KillEarlyRunsCallbackAndKillWithCompleteJumpsToEnd) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    int kills = 0;
    TweenHandle a = Tweens::LocalMoveX(o, 4, 1.f).OnKill([&] { ++kills; });
    t.Step(3);
    float x = o.localPosition().x;
    a.Kill();
    EXPECT_EQ(kills, 1);
    t.Step(60);
    EXPECT_EQ(o.localPosition().x, x);  // stays where it was killed
    Tweens::LocalMoveX(o, 9, 1.f).OnKill([&] { ++kills; });
    // No frame passes after the start, so the kill alone brings x to 9. It counts 1 because the
    // tween killed above is gone.
    EXPECT_EQ(Tweens::Kill(o, Complete::yes), 1);
    EXPECT_EQ(o.localPosition().x, 9);
    EXPECT_EQ(kills, 2);
}

TEST(Tweens, FrozenAtTimeScaleZeroAndDroppedWithTheirObject) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    int kills = 0;
    Tweens::Move(o, {1, 1, 0}, 0.2f).OnKill([&] { ++kills; });
    Time::SetTimeScale(0);
    t.Step(30);
    EXPECT_EQ(o.position(), (Vector3{0, 0, 0}));
    Time::SetTimeScale(1);
    t.Step(3);
    // Only three of the tween's twelve frames have run. Destroying the object drops the tween
    // without its callback, whereas Kill runs it.
    t.world().Destroy(&o);
    t.Step(30);
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST(Tweens, ACallbackCanChainTheNextTween) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    bool done = false;
    // The callback adds a tween to the same object while the first is ending. Each takes 9 frames,
    // so 40 cover both.
    Tweens::LocalMoveX(o, -0.08f, 0.15f).OnKill([&] {
        Tweens::LocalMoveX(o, 0.08f, 0.15f).OnKill([&] { done = true; });
    });
    t.Step(40);
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(o.localPosition().x, 0.08f);
}

}  // namespace
