// Every test starts from the engine-wide state a fresh process gives it, so that the whole test
// binary run in one process sees what CTest, which runs each test alone, sees.
#include <gtest/gtest.h>

#include "engine/AppConfig.h"
#include "engine/Random.h"
#include "platform/Backends.h"

namespace {

class FreshStart : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        Random::Seed(Random::startSeed);
        Random::ClearQueue();
        UsePlatform(SystemServices());
        // The engine's lines in the game's words, as the game's main hands them in.
        EngineTexts::Use(GameAppConfig().texts);
    }
};

const bool kInstalled = [] {
    UsePlatform(SystemServices());
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshStart);
    return true;
}();

}  // namespace
