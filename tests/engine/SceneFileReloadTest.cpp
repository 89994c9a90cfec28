// Development mode: a changed scene file or template reloads the running scene.
#include <gtest/gtest.h>

#include <string>

#include "SceneFileFixture.h"
#include "engine/SceneFileWatch.h"

namespace {

// The scene has two roots: a bare object called name and an instance of Test/Part, so
// Test/Part.prefab must be written as well. The name is pasted in without escaping and must hold
// no quote or backslash.
std::string OneObject(const std::string& name) {
    return R"({"objects": [{"name": ")" + name + R"("}, {"template": "Test/Part"}]})";
}
// The child's name marks the version of the template, so a test can tell which one is live by
// looking for that child.
std::string Part(const std::string& child) {
    return R"({"name": "Part", "children": [{"name": ")" + child + R"("}]})";
}

// A little more than one polling period of frames.
constexpr int kPollFrames = int(scene_file_watch::pollSeconds * 60) + 2;

TEST(SceneFileReload, ChangedSceneOrTemplateFileReloadsTheRunningScene) {
    ScratchAssets assets;
    assets.Write("Test/Part.prefab", Part("old"));
    assets.Write("Scenes/Live.scene", OneObject("first"));
    SceneFileEngine t(true);
    LogCapture log;
    t.Load("Live");
    // The log has been capturing since before the load, so the count of one further down also
    // proves that this first period, with no edit, caused no reload.
    t.Step(kPollFrames);
    EXPECT_NE(t.world().Find("first"), nullptr);
    ASSERT_NE(t.world().Find("Part"), nullptr);
    EXPECT_NE(t.world().Find("Part")->Find("old"), nullptr);
    EXPECT_NE(t.world().Find(scene_file_watch::watcherName), nullptr);

    assets.Write("Scenes/Live.scene", OneObject("second"));
    t.Step(kPollFrames);
    EXPECT_EQ(t.world().Find("first"), nullptr);
    EXPECT_NE(t.world().Find("second"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::info, "Live.scene changed"), 1);

    // Only the template changes here. Finding the new child shows that a file the scene merely
    // refers to is watched too, and that its earlier contents are not reused.
    assets.Write("Test/Part.prefab", Part("new"));
    t.Step(kPollFrames);
    ASSERT_NE(t.world().Find("Part"), nullptr);
    EXPECT_NE(t.world().Find("Part")->Find("new"), nullptr);
    EXPECT_EQ(t.world().Find("Part")->Find("old"), nullptr);
    EXPECT_EQ(t.world().roots().size(), 3u);  // the two objects and the watcher, once each
}

TEST(SceneFileReload, ABrokenEditShowsAnEmptySceneUntilItIsMended) {
    ScratchAssets assets;
    assets.Write("Test/Part.prefab", Part("x"));
    assets.Write("Scenes/Live.scene", OneObject("first"));
    SceneFileEngine t(true);
    t.Load("Live");
    LogCapture log;
    // The comma after "first" is what makes this invalid JSON.
    assets.Write("Scenes/Live.scene", R"({"objects": [{"name": "first",}]})");
    t.Step(kPollFrames);
    EXPECT_EQ(log.Count(LogLevel::error, "scene file Scenes/Live: bad JSON"), 1);
    EXPECT_EQ(t.world().Find("first"), nullptr);
    EXPECT_EQ(t.world().roots().size(), 1u);  // only the watcher
    t.Step(kPollFrames);
    EXPECT_EQ(log.Count(LogLevel::error, ""), 1);  // not reloaded again while unchanged

    // Recovery needs the watcher to have outlived the failed load.
    assets.Write("Scenes/Live.scene", OneObject("mended"));
    t.Step(kPollFrames);
    EXPECT_NE(t.world().Find("mended"), nullptr);
}

TEST(SceneFileReload, OutsideDevelopmentModeNothingIsWatched) {
    ScratchAssets assets;
    assets.Write("Test/Part.prefab", Part("x"));
    assets.Write("Scenes/Live.scene", OneObject("first"));
    SceneFileEngine t(false);
    t.Load("Live");
    assets.Write("Scenes/Live.scene", OneObject("second"));
    // Twice the wait that is enough in development mode, so the missing reload is not a matter of
    // timing.
    t.Step(kPollFrames * 2);
    EXPECT_NE(t.world().Find("first"), nullptr);
    EXPECT_EQ(t.world().Find("second"), nullptr);
    EXPECT_EQ(t.world().Find(scene_file_watch::watcherName), nullptr);
}

}  // namespace
