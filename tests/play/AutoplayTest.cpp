#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "LevelFixture.h"
#include "autoplay/AutoplaySession.h"
#include "data/GameDataSaveManager.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "scenes/DemoScene.h"
#include "screens/UIManager.h"

namespace {

// Plays every level of one mode of the shipped table, over several seeds, through real taps,
// with the board checked after every frame.
class WinsEveryLevel : public ::testing::TestWithParam<int> {};

TEST_P(WinsEveryLevel, OfTheMode) {
    int mode = GetParam();
    for (uint64_t seed : {1u, 2u, 3u}) {
        LevelFixture f;
        Random::Seed(seed);
        f.Load(1);  // loads the tables
        const PlayModeAttribute* m = LevelManager::playModeAttributeDic.find(mode);
        ASSERT_NE(m, nullptr);
        AutoplaySession session(f.t.engine(), m->startLevel, m->endLevel, seed);
        int frames = 0;
        while (session.AfterFrame() && frames < 2'000'000) {
            f.t.Step();
            ++frames;
        }
        ASSERT_FALSE(session.failed()) << "seed " << seed << ": " << session.failure();
        ASSERT_EQ(session.results().size(), size_t(m->endLevel - m->startLevel + 1))
            << "seed " << seed;
        for (const LevelResult& r : session.results())
            EXPECT_TRUE(r.won) << "seed " << seed << ": " << FormatResult(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, WinsEveryLevel, ::testing::Values(1, 2, 3, 4, 5));

// A new player's whole game: the help panel first, then every level one after another through
// the win panel's next button, taking each new theme the unlock panel offers.
TEST(Autoplay, WinsLevelsOneToSixtyThroughThePanels) {
    for (uint64_t seed : {4u, 5u}) {
        LevelFixture f;
        Random::Seed(seed);
        AutoplaySession session(f.t.engine(), 1, 60, seed);
        for (int frames = 0; session.AfterFrame() && frames < 4'000'000; ++frames) f.t.Step();
        ASSERT_FALSE(session.failed()) << "seed " << seed << ": " << session.failure();
        EXPECT_TRUE(session.finished());
        ASSERT_EQ(session.results().size(), 60u) << "seed " << seed;
        for (size_t i = 0; i < 60; ++i) {
            EXPECT_EQ(session.results()[i].level, int(i) + 1) << "seed " << seed;
            EXPECT_TRUE(session.results()[i].won) << FormatResult(session.results()[i]);
        }
        EXPECT_EQ(LevelManager::PassLevel(), 60);
        EXPECT_EQ(ThemeManager::CurrentTheme(), ThemeType::Billiards);  // the last theme offered
        EXPECT_TRUE(GameManager::isNewTheme());
    }
}

// A press aimed at a panel button misses when the window changes shape before the frame that
// takes it (a player resizing the window); the session aims again instead of reporting a stall.
TEST(Autoplay, APanelPressLostToAResizeIsMadeAgain) {
    LevelFixture f;
    AutoplaySession session(f.t.engine(), 1, 3, 4);
    int panelPresses = 0;
    bool queued = false;
    for (int frames = 0; session.AfterFrame() && frames < 100'000; ++frames) {
        const auto* ui = f.t.engine().world().FindObjectOfType<UIManager>();
        bool onPanel = ui && ui->settIementPanel && ui->settIementPanel->activeSelf();
        bool nowQueued = f.t.engine().HasInjectedInput();
        // Every other press on a result panel is aimed at one shape and taken at another.
        if (onPanel && nowQueued && !queued && ++panelPresses % 2 == 1) {
            Vector2 s = f.t.backend().WindowSize();
            f.t.backend().SetWindowSize({s.y, s.x});
        }
        queued = nowQueued;
        f.t.Step();
    }
    ASSERT_FALSE(session.failed()) << session.failure();
    EXPECT_TRUE(session.finished());
    EXPECT_EQ(session.results().size(), 3u);
    EXPECT_GE(panelPresses, 4) << "the missed presses were made again";
}

TEST(Autoplay, ARunCutShortIsNotFinished) {
    LevelFixture f;
    AutoplaySession session(f.t.engine(), 1, 60, 4);
    for (int frames = 0; frames < 600 && session.AfterFrame(); ++frames) f.t.Step();
    EXPECT_FALSE(session.failed());
    EXPECT_FALSE(session.finished());
    EXPECT_LT(session.results().size(), 60u);
}

// A player too slow for the clock retries a lost level from the loss panel, and after the third
// loss in a row goes home and on to the next level.
TEST(Autoplay, RetriesALostLevelTwiceThenMovesOn) {
    LevelFixture f;
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 10);
    AutoplaySession session(f.t.engine(), 1, 2, 1, AutoPlayPace{40, 0.35f});
    for (int frames = 0; session.AfterFrame() && frames < 1'000'000; ++frames) f.t.Step();
    ASSERT_FALSE(session.failed()) << session.failure();
    std::vector<int> levels;
    for (const LevelResult& r : session.results()) {
        levels.push_back(r.level);
        EXPECT_FALSE(r.won);
    }
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 1, 2, 2, 2}));
}

// However slow a pace the game accepts, the player is never taken for a stalled level, not even
// on a new player's first level, where it waits twice (the help panel, then a pair) before any
// pair goes.
TEST(Autoplay, ASlowPlayerIsNotTakenForAStall) {
    for (float pace : {30.5f, 59.9f}) {
        LevelFixture f;
        AutoplaySession session(f.t.engine(), 1, 1, 2, AutoPlayPace::PerPair(pace));
        for (int frames = 0; session.AfterFrame() && frames < 1'000'000; ++frames) f.t.Step();
        ASSERT_FALSE(session.failed()) << "pace " << pace << ": " << session.failure();
        EXPECT_TRUE(session.finished()) << "pace " << pace;
    }
}

// A level where nothing can be tapped is still reported, once the slow player's allowance is
// spent: 60 s beyond two of its waits.
TEST(Autoplay, ALevelWithoutProgressIsReportedAsStalled) {
    LevelFixture f;
    GameDataSaveManager::SaveIntData("currentGoldCoinsStr", 10);  // no help panel
    AutoplaySession session(f.t.engine(), 1, 1, 2, AutoPlayPace::PerPair(20));
    const float start = Time::time();
    float failedAt = start;
    for (int frames = 0; frames < 1'000'000; ++frames) {
        if (auto* board = f.t.engine().world().FindObjectOfType<ItemManager>())
            for (GameObject* tile : board->itemObjects)
                if (auto* box = tile->GetComponent<HitBox>()) box->SetEnabled(false);
        if (!session.AfterFrame()) break;
        f.t.Step();
        failedAt = Time::time();
    }
    ASSERT_TRUE(session.failed());
    EXPECT_NE(session.failure().find("no progress for 100 s"), std::string::npos)
        << session.failure();
    EXPECT_NEAR(failedAt - start, 100, 1);
}

// A frantic player, six pairs a second: removals overlap, taps land during reshuffles and
// slides, wrong pairs shake while tiles move. The board must stay sound and every level won.
class FranticPlayer : public ::testing::TestWithParam<int> {};

TEST_P(FranticPlayer, KeepsTheBoardSound) {
    int mode = GetParam();
    for (uint64_t seed : {24u, 25u, 26u}) {
        LevelFixture f;
        Random::Seed(seed);
        f.Load(1);
        const PlayModeAttribute* m = LevelManager::playModeAttributeDic.find(mode);
        ASSERT_NE(m, nullptr);
        AutoplaySession session(f.t.engine(), m->startLevel, m->endLevel, seed,
                                AutoPlayPace::PerPair(0.15f));
        for (int frames = 0; session.AfterFrame() && frames < 2'000'000; ++frames) f.t.Step();
        ASSERT_FALSE(session.failed()) << "seed " << seed << ": " << session.failure();
        for (const LevelResult& r : session.results())
            EXPECT_TRUE(r.won) << "seed " << seed << ": " << FormatResult(r);
    }
}

INSTANTIATE_TEST_SUITE_P(Autoplay, FranticPlayer, ::testing::Values(1, 2, 3, 4, 5));

TEST(Autoplay, AnIdlePlayerLosesOnTimeAndGetsTheHintOnTheThirdLoss) {
    LevelFixture f;
    int hints = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        f.Load(2);
        LogCapture log;
        f.Tap(*f.board().itemObjects.front());  // starts the clock, then nothing more
        f.t.Run(float(LevelManager::CurrentRecord()->time) + 1);
        EXPECT_TRUE(GameManager::isOver());
        EXPECT_FALSE(GameManager::isSucess());
        hints += log.Count("小提示：回到主页换个主题试试哦！");
        EXPECT_EQ(hints, attempt == 3 ? 1 : 0);
    }
}

// Nothing to play is an error the session reports at once, never a wait without end or a
// level reported as won that was not played.
TEST(Autoplay, WithoutALevelToPlayItFailsWithAClearMessage) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        int from, to;
        bool demoOnly;
        const char* broken;  // the assets file made unreadable, if any
        const char* mentions;
    } cases[] = {
        {"demo scene only", 1, 2, true, nullptr, "no level scene"},
        {"tables refused", 1, 2, false, "Jsons/Level.json", "level tables could not be loaded"},
        {"scene file cut short", 1, 2, false, "Scenes/Level.scene",
         "level scene has no GameManager"},
        {"beyond the table", 61, 61, false, nullptr,
         "level 61 is not in the level table (levels 1-60)"},
        {"range past the table", 59, 61, false, nullptr, "level 61 is not in the level table"},
    };
    const fs::path oldRoot = Resources::Root();
    for (const Case& c : cases) {
        // A copy of the assets in links, but for the one file broken.
        const fs::path badRoot =
            fs::temp_directory_path() / ("tt-autoplay-" + std::to_string(::getpid()));
        if (c.broken) {
            fs::remove_all(badRoot);
            for (const auto& entry : fs::recursive_directory_iterator(oldRoot)) {
                fs::path to = badRoot / fs::relative(entry.path(), oldRoot);
                if (entry.is_directory())
                    fs::create_directories(to);
                else if (entry.path() != oldRoot / c.broken)
                    fs::create_symlink(entry.path(), to);
            }
            std::ofstream(badRoot / c.broken) << "[{\"objects\": [";
        }
        LevelFixture f;
        TestEngine demo;
        if (c.demoOnly) scenes::RegisterDemo(demo.engine());
        TestEngine& t = c.demoOnly ? demo : f.t;
        if (c.broken) Resources::SetRoot(badRoot);
        AutoplaySession session(t.engine(), c.from, c.to, 1);
        int frames = 0;
        while (session.AfterFrame() && frames < 100'000) {
            t.Step();
            ++frames;
        }
        Resources::SetRoot(oldRoot);
        EXPECT_TRUE(session.failed()) << c.name;
        EXPECT_LT(frames, 10) << c.name;
        EXPECT_NE(session.failure().find(c.mentions), std::string::npos)
            << c.name << ": " << session.failure();
        EXPECT_TRUE(session.results().empty()) << c.name;
        if (c.broken) fs::remove_all(badRoot);
    }
}

}  // namespace
