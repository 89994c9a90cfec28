// A screenshot that cannot be written all the way (a full disk says so only when the file closes)
// is a failure, never reported as saved.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Render.h"
#include "platform/sdl/SdlBackend.h"

namespace {

TEST(SdlScreenshot, AFileThatCannotBeWrittenToTheEndIsAFailure) {
    auto owned = std::make_unique<SdlBackend>(SdlOptions{});
    SdlBackend& sdl = *owned;
    Engine engine(std::move(owned));
    engine.RegisterScene(0, "shot", [](World& w) {
        w.CreateObject("GameCamera").AddComponent<Camera>().orthographicSize = 11.05f;
    });
    engine.LoadSceneNow(0);
    engine.Step();
    const std::filesystem::path good =
        std::filesystem::temp_directory_path() / ("tt-shot-" + std::to_string(::getpid()) + ".png");
    EXPECT_TRUE(sdl.SaveScreenshot(good));
    EXPECT_GT(std::filesystem::file_size(good), 0u);
    std::filesystem::remove(good);
    LogCapture log;
    EXPECT_FALSE(sdl.SaveScreenshot("/dev/full"));
    EXPECT_EQ(log.Count(LogLevel::warning, "cannot save /dev/full"), 1);
}

}  // namespace
