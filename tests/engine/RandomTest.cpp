/*
 * Checks that a seed fixes the whole sequence of draws: a run without one picks a new seed and
 * logs it, and seeding again with that value restarts the same numbers.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Log.h"
#include "engine/Random.h"

namespace {

// Compares eight draws from a wide range, so two different seeds are very unlikely to match by
// chance.
std::vector<int> Draws() {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(Random::Range(0, 1000000));
    return out;
}

TEST(Random, EachRunWithoutASeedDealsAfreshAndLogsItsSeedForAReplay) {
    LogCapture log;
    uint64_t first = Random::SeedForRun(std::nullopt);
    std::vector<int> firstDraws = Draws();
    uint64_t second = Random::SeedForRun(std::nullopt);
    EXPECT_NE(first, second);
    EXPECT_NE(Draws(), firstDraws);
    EXPECT_EQ(log.Count(LogLevel::info, "随机种子：" + std::to_string(first)), 1);
    EXPECT_EQ(log.Count(LogLevel::info, "随机种子：" + std::to_string(second)), 1);

    EXPECT_EQ(Random::SeedForRun(first), first);  // the logged seed replays the run
    EXPECT_EQ(Draws(), firstDraws);
    EXPECT_EQ(Random::SeedForRun(42), 42u);
    std::vector<int> given = Draws();
    Random::Seed(42);
    EXPECT_EQ(Draws(), given);
}

}  // namespace
