// The resource loader and the scene files read through the platform's file access, so assets
// packed inside an app (not files a stream can open) load the same way.
#include <gtest/gtest.h>

#include <map>

#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "platform/Backends.h"

namespace {

namespace fs = std::filesystem;

// A package in memory: files by path, and folders.
class PackedFiles : public FileAccess {
  public:
    std::map<fs::path, std::string> files;
    std::map<fs::path, PathKind> others;

    FileStatus Status(const fs::path& p, Links) const override {
        if (files.contains(p)) return {PathKind::regular, {}};
        auto it = others.find(p);
        return {it == others.end() ? PathKind::missing : it->second, {}};
    }
    std::optional<FileBytes> Read(const fs::path& p, std::size_t max) const override {
        auto it = files.find(p);
        if (it == files.end()) return std::nullopt;
        return FileBytes{it->second.substr(0, max), it->second.size() > max};
    }
    std::optional<fs::file_time_type> ModifiedTime(const fs::path&) const override {
        return std::nullopt;
    }
};

class Packed {
  public:
    Packed() : original_(Resources::Root()) {
        UsePlatform(services_);
        Resources::SetRoot("/pkg");
    }
    ~Packed() {
        Resources::SetRoot(original_);
        UsePlatform(SystemServices());
    }
    PackedFiles files;

  private:
    fs::path original_;
    PlatformServices services_{files, SystemServices().storage, SystemServices().process};
};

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
