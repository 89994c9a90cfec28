#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "engine/Resources.h"
#include "game/Base.h"

namespace {

TEST(Resources, LoadsByPathWithoutExtensionAndWarnsOnMissing) {
    LogCapture log;
    const Sprite* fox = Resources::LoadSprite("Animal/huli");
    ASSERT_NE(fox, nullptr);
    EXPECT_EQ(fox->pixelWidth, 300);
    EXPECT_FLOAT_EQ(fox->size().x, 3.0f);
    EXPECT_EQ(Resources::LoadSprite("Animal/huli"), fox);  // cached
    EXPECT_NE(Resources::LoadText("Jsons/Level"), nullptr);
    EXPECT_NE(Resources::LoadAudioClip("Voice/选中"), nullptr);
    EXPECT_NE(dynamic_cast<const TextAsset*>(Resources::Load("Jsons/playModeName")), nullptr);
    EXPECT_EQ(Resources::LoadSprite("Animal/nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::warning, "Animal/nothing"), 1);
}

TEST(Resources, PathsFromDataCannotLeaveTheAssetsFolder) {
    for (const char* bad : {"../README", "Animal/../../README", "/etc/passwd", "Animal//huli",
                            "./Animal/huli", "C:/x", "Animal\\huli", ""})
        EXPECT_FALSE(Resources::IsSafePath(bad)) << bad;
    for (const char* good : {"Animal/huli", "Voice/选中", "Jsons/Level", "a.b/c"})
        EXPECT_TRUE(Resources::IsSafePath(good)) << good;
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("../CMakeLists"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, "../CMakeLists"), 1);
}

// The platform is handed the very file a later load draws from; what names no readable picture is
// left to that load to report, so asking ahead adds no log line.
TEST(Resources, DecodeAheadHandsThePlatformTheFilesOfReadablePicturesOnly) {
    LogCapture log;
    std::vector<std::filesystem::path> asked;
    Resources::DecodeAhead({"Animal/huli"});  // no decoder: nothing happens
    EXPECT_FALSE(Resources::DecodesAhead());
    Resources::SetAheadDecoder([&](const std::filesystem::path& file) { asked.push_back(file); });
    EXPECT_TRUE(Resources::DecodesAhead());
    Resources::DecodeAhead({"Animal/huli", "Animal/nothing", "../README", "Fruit/Fruit"});
    Resources::SetAheadDecoder({});
    EXPECT_TRUE(log.records().empty());
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], Resources::LoadSprite("Animal/huli")->file);
    EXPECT_EQ(asked[1], Resources::LoadSprite("Fruit/Fruit")->file);
}

// What a scene names to draw, through its templates, each read once however often it is named
// (one names itself); other strings and a template that is missing or broken add nothing.
TEST(Resources, PicturesNamedInASceneIncludeItsTemplatesOnce) {
    ScratchAssets assets;
    assets.Write("Test/panel.prefab", R"({"name": "p", "components": [
        {"type": "Image", "sprite": "UI/bg_start"}],
        "children": [{"template": "Test/panel"}, {"template": "Test/broken"},
                     {"template": "Test/missing"}]})");
    assets.Write("Test/broken.prefab", R"({"sprite": "UI/logo", )");
    assets.Write("Scenes/T.scene", R"({"objects": [
        {"name": "a", "components": [{"type": "RawImage", "texture": "Animal/Animal"},
                                     {"type": "AudioSource", "clip": "Voice/选中"}]},
        {"template": "Test/panel"}, {"template": "Test/panel"},
        {"name": "b", "components": [{"type": "Image", "sprite": "Animal/Animal"}]}]})");
    EXPECT_EQ(Resources::PicturesNamedIn("Scenes/T.scene"),
              (std::vector<std::string>{"Animal/Animal", "UI/bg_start"}));
    EXPECT_TRUE(Resources::PicturesNamedIn("Scenes/none.scene").empty());
    EXPECT_TRUE(Resources::PicturesNamedIn("../T.scene").empty());
}

// A damaged or hostile file can be gigabytes (sparse, or still growing): it is refused with an
// error instead of read whole into memory, as a table, a sidecar or a scene file.
TEST(Resources, AFileFarLargerThanAnyAssetIsRefusedWithAnError) {
    ScratchAssets assets;
    for (const char* file : {"Test/Big.json", "Test/Big.png.json", "Scenes/Big.scene"}) {
        assets.Write(file, "[]");
        std::filesystem::resize_file(assets.root() / file, std::uintmax_t(64) << 20);
    }
    std::filesystem::copy_file(assets.root() / "Animal/huli.png", assets.root() / "Test/Big.png");
    LogCapture log;
    EXPECT_EQ(Resources::LoadText("Test/Big"), nullptr);
    const Sprite* sprite = Resources::LoadSprite("Test/Big");
    ASSERT_NE(sprite, nullptr);  // the picture itself is fine; its broken sidecar is not used
    EXPECT_EQ(sprite->border.left, 0.f);
    EXPECT_TRUE(scene_file::ReadScene("Scenes/Big").empty());
    EXPECT_EQ(log.Count(LogLevel::error, "larger than 16 MiB"), 3);
    EXPECT_EQ(log.Count(LogLevel::error, "Scenes/Big: cannot be read"), 1);
}

class Solo : public Base<Solo> {};
class Twin : public Base<Twin> {};

// One made for lack of one in the scene belongs to that scene: the next scene is served its own,
// never the stand-in (a stand-in without the scene's set-up served a whole run of later scenes).
TEST(Base, FindsOneMakesOneForTheSceneAloneAndForgetsTheDestroyed) {
    TestEngine t;
    t.engine().RegisterScene(0, "without", [](World&) {});
    t.engine().RegisterScene(1, "with", [](World& w) { w.CreateObject("own").AddComponent<Solo>(); });
    t.engine().LoadSceneNow(0);
    GameObject& holder = t.world().CreateObject("holder");
    Solo& placed = holder.AddComponent<Solo>();
    EXPECT_EQ(Solo::Instance(), &placed);
    t.world().Destroy(&holder);
    t.Step();
    Solo* made = Solo::Instance();  // none left: one is made on an object named after the type
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject().name(), "Solo");
    EXPECT_FALSE(made->gameObject().persistent());
    t.engine().LoadSceneNow(1);
    t.Step();
    EXPECT_EQ(Object::Find("Solo"), nullptr);
    Solo* served = Solo::Instance();
    ASSERT_NE(served, nullptr);
    EXPECT_EQ(served->gameObject().name(), "own");
}

TEST(Base, TwoInstancesOrABusyNameAreErrorsInTheLog) {
    TestEngine t;
    LogCapture log;
    Twin& first = t.world().CreateObject("a").AddComponent<Twin>();
    t.world().CreateObject("b").AddComponent<Twin>();
    // The first one found serves, after the error line; later calls find it in the slot.
    EXPECT_EQ(Twin::Instance(), &first);
    EXPECT_EQ(Twin::Instance(), &first);
    EXPECT_EQ(log.Count(LogLevel::error, "场景中的单例脚本数量>1:Twin"), 1);
    TestEngine u;
    u.world().CreateObject("Solo");  // the name is taken by an object without the component
    EXPECT_EQ(Solo::Instance(), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, "场景中已存在单例脚本所挂载的游戏物体：Solo"), 1);
}

}  // namespace
