#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "SceneFileFixture.h"
#include "data/LevelTables.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "play/modes/PlayModes.h"

namespace {

namespace fs = std::filesystem;

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A missing or broken resource asked for by every tile and on every frame is reported once for
// the run; another one still is, and so is the same one broken again after it was mended.
TEST(ResourceFailures, EachIsReportedOnceNotOnEveryUse) {
    ScratchAssets assets;
    assets.Write("Test/Junk.png", "\x89PNG junk \xff");
    struct Case {
        const char* path;
        const char* logged;
        LogLevel level;
    };
    const Case cases[] = {
        {"Test/Junk", "cannot load sprite Test/Junk: Junk.png is damaged or not a sprite",
         LogLevel::error},
        {"Test/None", "missing sprite: Test/None", LogLevel::warning},
        {"Test/Other", "missing sprite: Test/Other", LogLevel::warning},
    };
    LogCapture log;
    for (int use = 0; use < 50; ++use)
        for (const Case& c : cases) EXPECT_EQ(Resources::LoadSprite(c.path), nullptr) << c.path;
    for (const Case& c : cases) EXPECT_EQ(log.Count(c.level, c.logged), 1) << c.logged;
    EXPECT_EQ(log.records().size(), std::size(cases));

    // Mended, it loads; broken again later in the run, it is reported again.
    assets.Write("Test/Junk.png", Bytes(Resources::Root() / "Animal/huli.png"));
    EXPECT_NE(Resources::LoadSprite("Test/Junk"), nullptr);
    Resources::ClearCache();
    assets.Write("Test/Junk.png", "junk");
    EXPECT_EQ(Resources::LoadSprite("Test/Junk"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, "cannot load sprite Test/Junk"), 2);
}

// Opens the far end of a FIFO if a reader is still stuck on it after a while, so that a loader that
// blocks fails the test instead of hanging it.
class FifoWatchdog {
  public:
    explicit FifoWatchdog(fs::path fifo)
        : thread_([this, fifo] {
              std::unique_lock lock(mutex_);
              if (done_.wait_for(lock, std::chrono::seconds(10), [this] { return finished_; }))
                  return;
              blocked_ = true;
              int fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
              if (fd >= 0) ::close(fd);
          }) {}
    ~FifoWatchdog() { Finish(); }
    bool Finish() {
        {
            std::lock_guard lock(mutex_);
            finished_ = true;
        }
        done_.notify_all();
        if (thread_.joinable()) thread_.join();
        return blocked_;
    }

  private:
    std::mutex mutex_;
    std::condition_variable done_;
    bool finished_ = false;
    bool blocked_ = false;
    std::thread thread_;
};

// A directory or a FIFO where a table, a resource or a scene file should be is reported as what
// it is, not as missing, and reading it does not wait on the FIFO.
TEST(ResourceFailures, SomethingOtherThanAFileIsNamedAndNeverWaitedOn) {
    ScratchAssets assets;
    fs::path tables = assets.root() / "Jsons";
    fs::path shipped = fs::read_symlink(tables);
    fs::remove(tables);
    fs::copy(shipped, tables, fs::copy_options::recursive);
    struct Case {
        const char* file;
        bool fifo;
        std::function<void()> load;
        const char* logged;
    };
    const Case cases[] = {
        {"Jsons/Level.json", true, [] { EXPECT_FALSE(LevelTables::Load(PlayModes::Checks())); },
         "无法开始关卡：Jsons/Level: Jsons/Level.json: a FIFO, not a regular file"},
        {"Jsons/Level.json", false, [] { EXPECT_FALSE(LevelTables::Load(PlayModes::Checks())); },
         "无法开始关卡：Jsons/Level: Jsons/Level.json: a directory, not a regular file"},
        {"Test/Odd.png", true, [] { EXPECT_EQ(Resources::LoadSprite("Test/Odd"), nullptr); },
         "cannot load sprite Test/Odd: Test/Odd.png: a FIFO, not a regular file"},
        {"Scenes/Odd.scene", true, [] { EXPECT_TRUE(scene_file::ReadScene("Scenes/Odd").empty()); },
         "scene file Scenes/Odd: a FIFO, not a regular file"},
        {"Scenes/Odd.scene", false,
         [] { EXPECT_TRUE(scene_file::ReadScene("Scenes/Odd").empty()); },
         "scene file Scenes/Odd: a directory, not a regular file"},
    };
    for (const Case& c : cases) {
        fs::path odd = assets.root() / c.file;
        fs::remove_all(odd);
        if (c.fifo)
            ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
        else
            fs::create_directory(odd);
        Resources::SetRoot(assets.root());  // each case is reported afresh
        LogCapture log;
        FifoWatchdog watchdog(odd);
        c.load();
        EXPECT_FALSE(watchdog.Finish()) << c.file << " was waited on";
        EXPECT_EQ(log.Count(LogLevel::error, c.logged), 1) << c.logged;
        EXPECT_EQ(log.Count("missing"), 0) << c.logged;
        fs::remove_all(odd);
    }
}

}  // namespace
