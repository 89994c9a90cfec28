// The resource loader and the scene files read through the platform's file access, so assets
// packed inside an app (not files a stream can open) load the same way.
#include <gtest/gtest.h>

#include "PackedFiles.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"

namespace {

namespace fs = std::filesystem;

TEST(FileAccess, ResourcesAndScenesComeFromWhereverThePlatformReadsThem) {
    Packed pkg;
    pkg.files.files["/pkg/Jsons/Hello.json"] = "{\"a\": 1}";
    pkg.files.files["/pkg/Scenes/Tiny.scene"] = R"({"objects": [{"name": "Only"}]})";
    pkg.files.files["/pkg/Jsons/Huge.json"] = std::string(Resources::kMaxTextBytes + 1, ' ');
    pkg.files.others["/pkg/Jsons/Folder.json"] = PathKind::directory;
    LogCapture log;

    const TextAsset* hello = Resources::LoadText("Jsons/Hello");
    ASSERT_NE(hello, nullptr);
    EXPECT_EQ(hello->text, "{\"a\": 1}");
    auto roots = scene_file::ReadScene("Scenes/Tiny");
    ASSERT_EQ(roots.size(), 1u);
    EXPECT_EQ(roots[0]->name(), "Only");

    EXPECT_EQ(Resources::LoadText("Jsons/Huge"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, "larger than 16 MiB: /pkg/Jsons/Huge.json"), 1);
    EXPECT_EQ(Resources::LoadText("Jsons/Folder"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, "Jsons/Folder.json: a directory, not a regular file"), 1);
    EXPECT_EQ(Resources::LoadText("Jsons/Absent"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::warning, "missing text resource: Jsons/Absent"), 1);
}

}  // namespace
