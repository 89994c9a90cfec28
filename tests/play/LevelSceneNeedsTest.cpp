// A level scene without an object the level runs on is refused as a broken file: one error line
// naming what is missing, an empty scene, and an automatic run that says so and stops, instead of
// a stand-in made on the spot that outlives the scene (and is used after it is freed).
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "LevelFixture.h"
#include "autoplay/AutoplaySession.h"
#include "engine/SceneFileFixture.h"

namespace {

using Json = nlohmann::json;

// The shipped level scene less the root object holding `type` (by name, or as its template).
std::string LevelSceneWithout(const std::string& type) {
    std::ifstream in(Resources::Root() / "Scenes/Level.scene");
    Json scene = Json::parse(in);
    auto& objects = scene["objects"];
    size_t before = objects.size();
    objects.erase(std::remove_if(objects.begin(), objects.end(),
                                 [&](const Json& o) {
                                     return o.value("name", "") == type ||
                                            o.value("template", "") == "Prefabs/Level/" + type;
                                 }),
                  objects.end());
    EXPECT_EQ(objects.size() + 1, before) << type;
    return scene.dump();
}

class LevelSceneLacking : public ::testing::TestWithParam<const char*> {};

TEST_P(LevelSceneLacking, IsRefusedAndTheRunStops) {
    const std::string type = GetParam();
    const std::string scene = LevelSceneWithout(type);  // read before the scratch folder serves
    ScratchAssets assets;
    assets.Write("Scenes/Level.scene", scene);
    LevelFixture f;
    LogCapture log;
    AutoplaySession session(f.t.engine(), 1, 2, 3);
    for (int frames = 0; session.AfterFrame() && frames < 20'000; ++frames) f.t.Step();
    EXPECT_TRUE(session.failed());
    EXPECT_NE(session.failure().find("its scene file could not be read"), std::string::npos)
        << session.failure();
    EXPECT_EQ(log.Count(LogLevel::error, "scene file Scenes/Level: no " + type +
                                             " component (the scene cannot run without one)"),
              1);
    EXPECT_TRUE(f.t.engine().world().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Level, LevelSceneLacking,
                         ::testing::Values("GameManager", "ItemManager", "judgeRules_Manager",
                                           "JudgeLink", "DrawLine", "ComboManager", "UIManager"));

}  // namespace
