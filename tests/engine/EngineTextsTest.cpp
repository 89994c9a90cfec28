// The engine's log lines come from the table the game hands in; without one, or for an id the
// table leaves out, the engine's own English.
#include <gtest/gtest.h>

#include "engine/AppConfig.h"
#include "engine/EngineTexts.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

TEST(EngineTexts, TheTableHandedInWordsTheLinesWithTheirArgumentsInPlace) {
    EngineTexts::Use({{EngineText::seedForRun, "seed={0} again={0}"},
                      {EngineText::storeUnusable, "{1} before {0}, {2} and {x} stay"}});
    EXPECT_EQ(EngineTexts::Format(EngineText::seedForRun, {"7"}), "seed=7 again=7");
    EXPECT_EQ(EngineTexts::Format(EngineText::storeUnusable, {"a", "b{0}"}),
              "b{0} before a, {2} and {x} stay");
    // An id the table leaves out falls back to English.
    EXPECT_EQ(EngineTexts::Format(EngineText::storeCompanionKept, {"f-wal", "busy"}),
              "cannot move f-wal: busy");

    EngineTexts::Use({});
    LogCapture log;
    Random::SeedForRun(12);
    EXPECT_EQ(log.Count(LogLevel::info, "random seed: 12 (--seed 12 replays this run)"), 1);
}

// A line the game left out would come out in English in the middle of its Chinese log.
TEST(EngineTexts, TheGameWordsEveryLineInItsOwnLanguage) {
    const EngineTextTable game = GameAppConfig().texts;
    for (const auto& [id, english] : EngineTexts::English()) {
        SCOPED_TRACE(english);
        ASSERT_TRUE(game.contains(id));
        EXPECT_NE(game.at(id), english);
        // Every argument the English places, the game's line places too.
        for (char n = '0'; n <= '2'; ++n) {
            const std::string slot = {'{', n, '}'};
            EXPECT_EQ(english.find(slot) != std::string::npos,
                      game.at(id).find(slot) != std::string::npos);
        }
    }
    EngineTexts::Use(game);
    LogCapture log;
    Random::SeedForRun(12);
    EXPECT_EQ(log.Count(LogLevel::info, "随机种子：12（--seed 12 可重现本局）"), 1);
}

}  // namespace
