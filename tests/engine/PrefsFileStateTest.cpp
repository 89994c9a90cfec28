// A save in each state a player's disk can put it in: only a damaged file is moved aside; any
// other trouble leaves it untouched, plays on in memory with what could be read, says so once,
// and the progress is all there again once the trouble is gone.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include "SaveFileState.h"
#include "data/GameDataSaveManager.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace {

struct Expect {
    FileState state;
    bool movedAside;     // a fresh saved store replaces the file
    bool progressShown;  // the stored progress reads back while the trouble lasts
};

class PrefsFileState : public ::testing::TestWithParam<Expect> {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tt-state-" + std::to_string(::getpid()) + "-" + Name(GetParam().state));
        fs::remove_all(dir_);
        file_ = dir_ / "prefs.sqlite";
        auto store = PreferenceStore::Open(file_);
        ASSERT_FALSE(store->unsaved());
        store->SetInt("currentLevel", 7);
        store->SetInt("PassLevel", 6);
        store->SetString("currentTheme", "Fruit");
        store.reset();
        bytes_ = save_state_detail::ReadBytes(file_);
        GameDataSaveManager::ResetNotice();
    }
    void TearDown() override {
        Preferences::Use(nullptr);
        fs::remove_all(dir_);
    }
    std::vector<fs::path> Aside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir_))
            if (e.path().filename().string().find(".corrupt-") != std::string::npos)
                found.push_back(e.path());
        return found;
    }

    fs::path dir_, file_;
    std::string bytes_;
};

TEST_P(PrefsFileState, OnlyADamagedFileIsMovedAsideAndNoProgressIsLost) {
    const Expect e = GetParam();
    LogCapture log;
    {
        SaveFileState state(e.state, file_);
        auto store = PreferenceStore::Open(file_);
        EXPECT_EQ(store->unsaved(), !e.movedAside);
        EXPECT_EQ(log.Count(LogLevel::error, file_.string()), 1);  // one line says why
        EXPECT_EQ(store->GetInt("currentLevel", 1), e.progressShown ? 7 : 1);
        // Play goes on: the game's values live in memory whatever the file does.
        Preferences::Use(store.get());
        store->BeginFrame();
        GameDataSaveManager::SaveIntData("currentLevel", 8);
        store->EndFrame();
        EXPECT_EQ(GameDataSaveManager::GetIntData("currentLevel", 1), 8);
        const std::string notice = GameDataSaveManager::TakeUnsavedNotice();
        EXPECT_EQ(notice, e.movedAside ? "" : GameDataSaveManager::unsavedNoticeText);
        EXPECT_EQ(GameDataSaveManager::TakeUnsavedNotice(), "");  // once
        Preferences::Use(nullptr);
    }
    if (e.movedAside) {
        ASSERT_EQ(Aside().size(), 1u);
        EXPECT_EQ(save_state_detail::ReadBytes(Aside()[0]).size(), bytes_.size());
        return;
    }
    EXPECT_TRUE(Aside().empty());
    ASSERT_TRUE(fs::is_regular_file(file_) || e.state == FileState::directory ||
                e.state == FileState::fifo);
    if (!fs::is_regular_file(file_)) return;  // the player's own directory or FIFO, untouched
    EXPECT_EQ(save_state_detail::ReadBytes(file_), bytes_);
    auto later = PreferenceStore::Open(file_);
    EXPECT_FALSE(later->unsaved());
    EXPECT_EQ(later->GetInt("currentLevel", 1), 7);
    EXPECT_EQ(later->GetInt("PassLevel", 0), 6);
    EXPECT_EQ(later->GetString("currentTheme", ""), "Fruit");
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsFileState,
                         ::testing::Values(Expect{FileState::full, false, false},
                                           Expect{FileState::noDescriptors, false, false},
                                           Expect{FileState::walUnopenable, false, false},
                                           Expect{FileState::readOnly, false, true},
                                           Expect{FileState::locked, false, true},
                                           Expect{FileState::directory, false, false},
                                           Expect{FileState::fifo, false, false},
                                           Expect{FileState::damaged, true, false}),
                         [](const auto& p) { return std::string(Name(p.param.state)); });

class PrefsLaterTrouble : public PrefsFileState {};

// The file was fine at the start and the trouble comes during play: the first frame that cannot
// write gives the file up for the run, without waiting and with one warning, and play goes on.
TEST_P(PrefsLaterTrouble, PlayGoesOnInMemoryAndSaysSoOnce) {
    auto store = PreferenceStore::Open(file_);
    ASSERT_FALSE(store->unsaved());
    Preferences::Use(store.get());
    LogCapture log;
    {
        SaveFileState state(GetParam().state, file_);
        for (int frame = 0; frame < 50; ++frame) {
            store->BeginFrame();
            GameDataSaveManager::SaveIntData("currentLevel", 8 + frame);
            GameDataSaveManager::SaveStringData("big", std::string(64 * 1024, 'x'));
            store->EndFrame();
        }
        EXPECT_TRUE(store->unsaved());
        EXPECT_EQ(log.Count(LogLevel::warning, "偏好存储无法写入"), 1);
        EXPECT_EQ(log.Count(LogLevel::error, ""), 0);
        EXPECT_EQ(GameDataSaveManager::GetIntData("currentLevel", 1), 57);
        EXPECT_EQ(GameDataSaveManager::TakeUnsavedNotice(), GameDataSaveManager::unsavedNoticeText);
        EXPECT_EQ(GameDataSaveManager::TakeUnsavedNotice(), "");
    }
    Preferences::Use(nullptr);
    store.reset();
    auto later = PreferenceStore::Open(file_);
    EXPECT_FALSE(later->unsaved());
    EXPECT_EQ(later->GetInt("PassLevel", 0), 6);  // what was saved before stays saved
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsLaterTrouble,
                         ::testing::Values(Expect{FileState::full, false, true},
                                           Expect{FileState::locked, false, true}),
                         [](const auto& p) { return std::string(Name(p.param.state)); });

// A file-size limit (ulimit -f) is met as a full disk: the game is not killed by SIGXFSZ, it
// plays on in memory. Run in a child so that the signal, should it come, ends only the child.
TEST(PrefsFileSizeLimit, AWritePastTheLimitGivesTheFileUpInsteadOfEndingTheGame) {
    const fs::path dir = fs::temp_directory_path() / ("tt-fsize-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_DFL);  // as the game starts, whatever this process did before
        auto store = PreferenceStore::Open(dir / "prefs.sqlite");
        save_state_detail::Limit limit(RLIMIT_FSIZE, 16 * 1024);
        for (int frame = 0; frame < 20; ++frame) {
            store->BeginFrame();
            store->SetString("big", std::string(8 * 1024, char('a' + frame)));
            store->EndFrame();
        }
        // Exit code 3 would say the store went on as if it had saved.
        _exit(store->unsaved() && store->GetString("big", "").front() == 'a' + 19 ? 0 : 3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    fs::remove_all(dir);
}

// Two copies of the game on one save: the second reads the progress but writes nothing, so it
// cannot put its own stale values over what the first one saves after it started.
TEST(PrefsTwoCopies, TheSecondCopyOfTheGameOnOneSaveReadsItAndWritesNothing) {
    const fs::path dir = fs::temp_directory_path() / ("tt-two-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.sqlite";
    auto first = PreferenceStore::Open(file);
    ASSERT_FALSE(first->unsaved());
    first->SetInt("PassLevel", 6);
    LogCapture log;
    auto second = PreferenceStore::Open(file);
    EXPECT_TRUE(second->unsaved());
    EXPECT_EQ(log.Count(LogLevel::error, "in use by another copy of the game"), 1);
    EXPECT_EQ(second->GetInt("PassLevel", 0), 6);
    first->SetInt("PassLevel", 9);
    first->SetInt("currentGoldCoinsStr", 500);
    second->SetInt("PassLevel", 7);
    second->SetInt("currentGoldCoinsStr", 30);
    EXPECT_EQ(second->GetInt("PassLevel", 0), 7);  // its own run plays on in memory
    second.reset();
    first.reset();
    // Once the first copy has gone, the next one saves again.
    auto later = PreferenceStore::Open(file);
    EXPECT_FALSE(later->unsaved());
    EXPECT_EQ(later->GetInt("PassLevel", 0), 9);
    EXPECT_EQ(later->GetInt("currentGoldCoinsStr", 0), 500);
    later.reset();
    fs::remove_all(dir);
}

// The sets of a frame are one transaction: committed, and so durable, when the frame ends, and
// all lost together when the game is killed inside a frame.
TEST(PrefsFrames, AFramesSetsCommitTogetherAtItsEndAndSurviveAKill) {
    const fs::path dir = fs::temp_directory_path() / ("tt-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const fs::path file = dir / "prefs.sqlite";
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto store = PreferenceStore::Open(file);
        int commits = 0;
        store->SetCommitHook([&] { ++commits; });
        store->SetInt("before", 1);  // outside a frame: committed at once
        store->BeginFrame();
        for (int i = 0; i < 40; ++i) store->SetInt("key" + std::to_string(i), i);
        store->SetString("currentTheme", "Toy");
        store->EndFrame();
        store->BeginFrame();
        store->SetInt("key0", 100);  // this frame never ends
        store->SetInt("unfinished", 1);
        // Exit code 3 would say the commits were not grouped.
        if (commits != 2) _exit(3);
        raise(SIGKILL);
        _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    auto store = PreferenceStore::Open(file);
    EXPECT_FALSE(store->unsaved());
    EXPECT_EQ(store->GetInt("before", 0), 1);
    EXPECT_EQ(store->GetInt("key0", -1), 0);
    EXPECT_EQ(store->GetInt("key39", -1), 39);
    EXPECT_EQ(store->GetString("currentTheme", ""), "Toy");
    EXPECT_FALSE(store->HasKey("unfinished"));
    store.reset();
    fs::remove_all(dir);
}

}  // namespace
