// The level clock against real time in a paced window, and the clock's edges: the combo window,
// a pair at exactly the window, the clock standing while tiles rearrange, a time-out at the limit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LevelFixture.h"
#include "PacedBackend.h"
#include "play/ComboManager.h"
#include "play/GameTimeManager.h"

namespace {

using Kind = PacedBackend::Event::Kind;

TEST(LevelClock, FollowsRealTimeWhileThePointerMoves) {
    auto store = PreferenceStore::OpenInMemory();
    Preferences::Use(store.get());
    LevelManager::Reset();
    ThemeManager::Reset();
    {
        auto owned = std::make_unique<PacedBackend>();
        PacedBackend& b = *owned;
        Engine engine(std::move(owned));
        scenes::RegisterAll(engine);
        LevelManager::SetcurrentLevel(12);
        engine.LoadSceneNow(scenes::levelScene);
        PacedBackend::RunUntil(engine, b, b.now() + 200);
        GameObject* tile = ItemManager::Instance()->itemObjects.front();
        Vector2 at = Object::Find("GameCamera")
                         ->GetComponent<Camera>()
                         ->WorldToScreenPoint(tile->position());
        const uint64_t press = b.now() + 3;
        b.Schedule({Kind::down, press, at});
        b.Schedule({Kind::up, press + 70, at});
        b.ScheduleMotion(press + 100, press + 10000, 10);  // then the hand moves on
        PacedBackend::RunUntil(engine, b, press + 10000);

        ASSERT_TRUE(GameTimeManager::isFirstDown);
        double real = double(b.now() - press) / 1000.0;
        double step = engine.options().frameTime;
        // The clock counts from the frame after the one that saw the press.
        EXPECT_NEAR(GameTimeManager::levelTime, real, 2 * step);
        EXPECT_EQ(b.waitsWithEventQueued, 0);
    }
    Preferences::Use(nullptr);
}

struct Edge {
    const char* name;
    std::function<void(LevelFixture&)> act;
    std::function<void(LevelFixture&)> check;
};

ComboManager& Combo() { return *ComboManager::Instance(); }

// A chain whose timer has run `seconds` since its last counted step, then a linked pair.
void PairAfter(LevelFixture& f, float seconds) {
    GameTimeManager::isFirstDown = true;
    Combo().isFirstSucess = true;
    Combo().comboState = ComboState::start;
    Combo().SetComboNum(2);
    Combo().startComboTime = seconds;
    Combo().PairFinished(true);
    f.t.Step();
}

const Edge edges[] = {
    {"a pair 2.9 s after the last step counts", [](LevelFixture& f) { PairAfter(f, 2.9f); },
     [](LevelFixture&) { EXPECT_EQ(Combo().ComboNum(), 3); }},
    {"a pair 3.2 s after breaks the chain: the window is 3 s",
     [](LevelFixture& f) { PairAfter(f, 3.2f); },
     [](LevelFixture&) {
         EXPECT_EQ(Combo().ComboNum(), 0);
         EXPECT_TRUE(Combo().isFirstSucess);  // the late pair starts the next chain
     }},
    {"a pair at exactly 3.0 s is late", [](LevelFixture& f) { PairAfter(f, 3.0f); },
     [](LevelFixture&) { EXPECT_EQ(Combo().ComboNum(), 0); }},
    {"the clock stands while the board rearranges",
     [](LevelFixture& f) {
         GameTimeManager::isFirstDown = true;
         f.t.Run(1);
         GameManager::isRestItem = true;
         f.t.Run(2);
         GameManager::isRestItem = false;
         f.t.Run(1);
     },
     [](LevelFixture&) {
         EXPECT_NEAR(GameTimeManager::levelTime, 2.f, 0.02f);
         EXPECT_NEAR(GameTimeManager::useTime, 2.f, 0.02f);
     }},
    {"a time-out at exactly the limit ends the level",
     [](LevelFixture& f) {
         GameTimeManager::levelTime = float(LevelManager::CurrentRecord()->time);
         f.t.Step();
     },
     [](LevelFixture&) {
         EXPECT_TRUE(GameManager::isOver());
         EXPECT_FALSE(GameManager::isSucess());
     }},
    {"a hair before the limit plays on",
     [](LevelFixture& f) {
         GameTimeManager::levelTime = float(LevelManager::CurrentRecord()->time) - 0.001f;
         f.t.Step();
     },
     [](LevelFixture&) { EXPECT_FALSE(GameManager::isOver()); }},
};

TEST(LevelClock, EdgesTheRestOfTheSuiteMisses) {
    for (const Edge& e : edges) {
        SCOPED_TRACE(e.name);
        LevelFixture f;
        f.Load(9);
        e.act(f);
        e.check(f);
    }
}

}  // namespace
