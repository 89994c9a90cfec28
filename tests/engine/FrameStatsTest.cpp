#include "engine/FrameStats.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// A scripted clock: each turn below moves it by what the turn is said to take.
FrameStats::Clock::time_point g_now{};
FrameStats::Clock::time_point ScriptedNow() { return g_now; }
void Spend(double ms) { g_now += std::chrono::microseconds(int64_t(ms * 1000)); }

struct ScriptedStats {
    FrameStats stats;
    ScriptedStats() {
        stats.Enable();
        stats.SetClock(&ScriptedNow);
    }
    void Turn(double ms, bool drawn) {
        stats.BeginTurn();
        Spend(ms);
        drawn ? stats.EndDrawnTurn() : stats.EndUndrawnTurn();
    }
    // A turn whose step loads `to`, then the turn that shows it; `loadMs` of the first is spent
    // building the scene.
    void ChangeScene(const std::string& from, const std::string& to, double loadMs,
                     double firstFrameMs) {
        stats.BeginTurn();
        Spend(1);
        stats.SceneChangeStarts(from, to);
        Spend(loadMs);
        stats.EndUndrawnTurn();
        Turn(firstFrameMs, true);
        stats.SceneShown(int(to.size()));
    }
};

double LongestOf(const FrameStats& stats, size_t i) {
    return stats.sceneChanges().at(i).longestMs;
}
}  // namespace

// The turn that builds the next scene draws nothing, yet the old picture stands still for it: it
// counts, and so do the new scene's first frames, but nothing after them.
TEST(FrameStats, SceneChangeTakesItsLongestTurnFromLoadToTheFirstFrames) {
    struct Case {
        const char* what;
        double loadMs, firstFrameMs, laterFrameMs, afterMs;
        double longest;
    } cases[] = {
        {"the building turn is longest", 40, 5, 3, 90, 41},
        {"the first frame is longest", 2, 30, 3, 90, 30},
        {"a later first frame is longest", 2, 5, 25, 90, 25},
    };
    for (const Case& c : cases) {
        ScriptedStats s;
        s.Turn(2, true);
        s.ChangeScene("Start", "Level", c.loadMs, c.firstFrameMs);
        for (int i = 1; i < FrameStats::sceneStartFrames; ++i)
            s.Turn(i == 2 ? c.laterFrameMs : 1, true);
        s.Turn(c.afterMs, true);  // steady play: no longer part of the change
        s.Turn(c.afterMs, false);
        ASSERT_EQ(s.stats.sceneChanges().size(), 1u) << c.what;
        EXPECT_EQ(s.stats.sceneChanges()[0].from, "Start") << c.what;
        EXPECT_EQ(s.stats.sceneChanges()[0].to, "Level") << c.what;
        EXPECT_NEAR(LongestOf(s.stats, 0), c.longest, 0.01) << c.what;
        // Undrawn turns are still no frames of their own.
        EXPECT_EQ(s.stats.Summarize().frames, size_t(2 + FrameStats::sceneStartFrames)) << c.what;
    }
}

TEST(FrameStats, ReportNamesEveryChangeInOrderBesideTheOldFigures) {
    ScriptedStats s;
    // The first scene loads before the loop's first turn: that time joins the turn that shows it.
    s.stats.SceneChangeStarts("", "Loading");
    Spend(50);
    s.Turn(20, true);
    s.stats.SceneShown(0);
    s.ChangeScene("Loading", "Start", 8, 12);
    s.ChangeScene("Start", "Level", 3, 4);
    ASSERT_EQ(s.stats.sceneChanges().size(), 3u);
    EXPECT_NEAR(LongestOf(s.stats, 0), 70, 0.01);
    EXPECT_NEAR(LongestOf(s.stats, 1), 12, 0.01);  // the next change cut this one short
    EXPECT_NEAR(LongestOf(s.stats, 2), 4, 0.01);
    std::string report = s.stats.Report();
    EXPECT_NE(report.find(" scene_change_longest_ms=>Loading:70.00,Loading>Start:12.00,"
                          "Start>Level:4.00"),
              std::string::npos)
        << report;
    // The first drawn frame keeps its own time, without the load before the loop.
    EXPECT_NE(report.find(" scene_start_worst_ms=20.00,12.00,4.00"), std::string::npos) << report;
    EXPECT_NE(report.find(" worst_ms=20.00"), std::string::npos) << report;
}

TEST(FrameStats, DisabledRecordsNothing) {
    FrameStats stats;
    stats.SetClock(&ScriptedNow);
    stats.BeginTurn();
    stats.SceneChangeStarts("Start", "Level");
    Spend(10);
    stats.EndUndrawnTurn();
    EXPECT_TRUE(stats.sceneChanges().empty());
}
