/*
 * Runs the preference store against real files in a temporary directory, then checks the default
 * save path and the static facade that forwards to an installed store. Most durability checks
 * write through one store, close it and open the same path again, so the values compared come from
 * disk rather than from memory. Damaged files and foreign rows are put in place before the store
 * under test opens, by plain file writes or a direct SQLite connection. A LogCapture has to exist
 * before the call whose messages it counts. Tests that change the working directory, the
 * environment or the installed store undo that before they end, since the whole process shares
 * them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/AppConfig.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, just like an empty file. Callers that need
// real content must check for that themselves.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces whatever the file held. The parent directory must already exist, because a failed open
// is not reported here. The stream closes on return, so the bytes are in place before the caller
// opens a store on them.
void WriteBytes(const fs::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Files moved aside next to `file` (names starting with "<file>.corrupt-", companions excluded).
std::vector<fs::path> AsideFiles(const fs::path& file) {
    std::vector<fs::path> found;
    std::string prefix = file.filename().string() + ".corrupt-";
    // Throws if the parent directory does not exist, so call this only after a store or the test
    // has made it.
    for (const auto& entry : fs::directory_iterator(file.parent_path())) {
        std::string name = entry.path().filename().string();
        // A journal moved along with its database carries the same prefix and would otherwise
        // count as a second bad file.
        bool companion = name.ends_with("-wal") || name.ends_with("-shm");
        if (name.starts_with(prefix) && !companion) found.push_back(entry.path());
    }
    // Directory iteration has no fixed order; sorting keeps the result stable between runs.
    std::sort(found.begin(), found.end());
    return found;
}

// Gives each test a path of its own where nothing exists yet. The fixture opens no store itself,
// so a test can first shape what Open will find there.
class PrefsStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps parallel test processes apart and the counter keeps tests within
        // one process apart: the third test of process 4100 gets tt-prefs-4100-2.
        static int counter = 0;
        dir_ = fs::temp_directory_path() /
               ("tt-prefs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        // Neither dir_ nor "nested" is created here, so a test that opens file_ straight away also
        // relies on Open making the missing folders.
        file_ = dir_ / "nested" / "prefs.sqlite";
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsStoreTest, ValuesSurviveClosingAndReopening) {
    // Quotes, a semicolon and a comment mark would break or change any statement the key was
    // pasted into, so this passes only if the key is handled as data.
    const std::string awkwardKey = "it's \"quoted\"; DROP TABLE prefs; --";
    {
        auto store = PreferenceStore::Open(file_);
        ASSERT_FALSE(store->inMemory());
        store->SetInt("currentLevel", 12);
        store->SetInt("min", INT_MIN);
        store->SetInt("max", INT_MAX);
        store->SetFloat("12MaxTime", 25.3f);
        store->SetString("currentTheme", "Fruit");
        store->SetString("新主题", "中文值");
        store->SetString(awkwardKey, "");
        store->SetInt("overwritten", 1);
        store->SetInt("overwritten", 2);
    }
    auto store = PreferenceStore::Open(file_);
    EXPECT_EQ(store->GetInt("currentLevel", 1), 12);
    EXPECT_EQ(store->GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store->GetInt("max", 0), INT_MAX);
    // Compared exactly, not within a tolerance: 25.3f has no exact binary form, but widening a
    // float to a double and narrowing it again returns the same float.
    EXPECT_EQ(store->GetFloat("12MaxTime", 1000), 25.3f);
    EXPECT_EQ(store->GetString("currentTheme", "Animal"), "Fruit");
    EXPECT_EQ(store->GetString("新主题", ""), "中文值");
    EXPECT_TRUE(store->HasKey(awkwardKey));
    EXPECT_EQ(store->GetString(awkwardKey, "default"), "");
    EXPECT_EQ(store->GetInt("overwritten", 0), 2);
    EXPECT_EQ(store->GetInt("never written", -7), -7);
    EXPECT_FALSE(store->HasKey("never written"));
}

// "--prefs prefs.sqlite" names a file in the working directory, with no folder part to make.
TEST_F(PrefsStoreTest, ABareFileNameInTheWorkingDirectoryIsSaved) {
    fs::create_directories(dir_);
    const fs::path before = fs::current_path();
    // A bare name resolves against the working directory, so both opens have to happen before it
    // is put back.
    fs::current_path(dir_);
    {
        auto store = PreferenceStore::Open("bare.sqlite");
        EXPECT_FALSE(store->inMemory());
        store->SetInt("currentLevel", 4);
    }
    auto store = PreferenceStore::Open("bare.sqlite");
    // Restored before the checks because the setting belongs to the whole process and TearDown
    // deletes dir_.
    fs::current_path(before);
    EXPECT_TRUE(fs::is_regular_file(dir_ / "bare.sqlite"));
    EXPECT_EQ(store->GetInt("currentLevel", 1), 4);
}

// A value keeps the type it was set with, and getters neither convert nor parse: the text "7"
// gives GetInt its default -1, not 7, and the integer 5 gives GetFloat -1.
TEST_F(PrefsStoreTest, ReadingAKeyOfAnotherTypeGivesTheDefault) {
    auto store = PreferenceStore::Open(file_);
    store->SetInt("int", 5);
    store->SetFloat("float", 2.5f);
    store->SetString("text", "7");
    EXPECT_EQ(store->GetFloat("int", -1.f), -1.f);
    EXPECT_EQ(store->GetString("int", "d"), "d");
    EXPECT_EQ(store->GetInt("float", -1), -1);
    EXPECT_EQ(store->GetString("float", "d"), "d");
    EXPECT_EQ(store->GetInt("text", -1), -1);
    EXPECT_EQ(store->GetFloat("text", -1.f), -1.f);
    // A set with another type replaces the value and its type.
    store->SetString("int", "now text");
    EXPECT_EQ(store->GetInt("int", -1), -1);
    EXPECT_EQ(store->GetString("int", ""), "now text");
}

// Rows another program wrote: whatever no getter can take as it is reads as the default, and the
// log says once what the key holds and what is used. A 64-bit integer is never cut to 32 bits.
TEST_F(PrefsStoreTest, AForeignRowReadsAsTheDefaultAndIsToldOnce) {
    struct Case {
        const char* row;  // type mark, value
        enum class Read { integer, real, text } read;
        const char* found;  // in the warning; nullptr: read as stored, no warning
    } cases[] = {
        {"0, 4294967301", Case::Read::integer, "的值是整数 4294967301，不是 32 位整数，改用 -1"},
        {"0, 9223372036854775807", Case::Read::integer, "整数 9223372036854775807"},
        {"0, -2147483649", Case::Read::integer, "整数 -2147483649"},
        {"0, 2147483647", Case::Read::integer, nullptr},
        {"0, -2147483648", Case::Read::integer, nullptr},
        {"0, 10.5", Case::Read::integer, "的值是小数 10.5，不是 32 位整数"},
        {"0, 'abc'", Case::Read::integer, "的值是文字 \"abc\""},
        {"0, NULL", Case::Read::integer, "空值"},
        {"7, 5", Case::Read::integer, "整数 5"},  // a type mark the store never writes
        {"1, 'x'", Case::Read::real, "的值是文字 \"x\"，不是 小数，改用 -1"},
        {"1, 4294967301", Case::Read::real, "整数 4294967301"},
        {"2, 5", Case::Read::text, "的值是整数 5，不是 文字，改用 \"d\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // Every case starts from a new file, so the INSERT of 'k' cannot collide with the row of
        // the case before.
        fs::remove_all(dir_);
        PreferenceStore::Open(file_).reset();  // makes the file with its table
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        // The row text is pasted in as SQL, so it can hold types and marks the setters would not
        // produce: "0, 10.5" becomes VALUES('k', 0, 10.5), a real under the mark for integers.
        const std::string sql = std::string("INSERT INTO prefs VALUES('k', ") + c.row + ")";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);

        LogCapture log;
        auto store = PreferenceStore::Open(file_);
        // Turns each kind of read into text so that one comparison serves all three types.
        auto read = [&] {
            switch (c.read) {
                case Case::Read::integer:
                    return std::to_string(store->GetInt("k", -1));
                case Case::Read::real:
                    return std::to_string(store->GetFloat("k", -1.f));
                case Case::Read::text:
                    return store->GetString("k", "d");
            }
            return std::string();
        };
        const std::string first = read();
        // The second read has to agree with the first, and the warning count checked further down
        // shows that it added no second message.
        EXPECT_EQ(read(), first);
        if (!c.found) {
            // The cases without a warning are the two ends of the 32-bit range, 2147483647 and
            // -2147483648. Getting -1 would mean a limit was wrongly treated as out of range.
            EXPECT_NE(first, "-1");
            EXPECT_EQ(log.Count(LogLevel::warning, ""), 0);
            continue;
        }
        // Must be formatted the way the read lambda does it: the float default becomes
        // "-1.000000", while the integer one is "-1".
        const std::string def = c.read == Case::Read::integer ? "-1"
                                : c.read == Case::Read::real  ? std::to_string(-1.f)
                                                              : "d";
        EXPECT_EQ(first, def);
        EXPECT_EQ(log.Count(LogLevel::warning, ""), 1);
        EXPECT_EQ(log.Count(LogLevel::warning, "存档中 \"k\" "), 1);
        EXPECT_EQ(log.Count(LogLevel::warning, c.found), 1);
        // The game's own value replaces it; a later foreign find would be told again.
        store->SetInt("k", 3);
        EXPECT_EQ(store->GetInt("k", -1), 3);
        EXPECT_EQ(log.Count(LogLevel::warning, ""), 1);
    }
}

TEST_F(PrefsStoreTest, DeleteAllLeavesOnlyDefaultsAndStaysDurable) {
    {
        auto store = PreferenceStore::Open(file_);
        store->SetInt("PassLevel", 9);
        store->SetString("currentTheme", "Toy");
        store->DeleteAll();
        EXPECT_FALSE(store->HasKey("PassLevel"));
        // Written after the wipe, so finding it on reopening shows that the store still saves and
        // that the deletion did not swallow later sets.
        store->SetInt("Music", -1);
    }
    auto store = PreferenceStore::Open(file_);
    EXPECT_EQ(store->GetInt("PassLevel", 0), 0);
    EXPECT_EQ(store->GetString("currentTheme", "Animal"), "Animal");
    EXPECT_EQ(store->GetInt("Music", 0), -1);
}

// What the hook sees must already be durable: another connection to the file reads it.
TEST_F(PrefsStoreTest, CommitHookRunsAfterEachCommittedWrite) {
    auto store = PreferenceStore::Open(file_);
    std::vector<std::string> seen;
    // The hook opens a second store on the same file while the first is still open. That store can
    // only know what has reached the file, so each entry records what was committed at the moment
    // of the call.
    store->SetCommitHook([&] {
        auto other = PreferenceStore::Open(file_);
        seen.push_back(std::to_string(other->GetInt("PassLevel", -1)) + "/" +
                       other->GetString("currentTheme", "-") + "/" +
                       std::to_string(other->GetFloat("volume", -1)));
    });
    store->SetInt("PassLevel", 3);
    store->SetString("currentTheme", "Toy");
    store->SetFloat("volume", 0.5f);
    store->DeleteAll();
    // Four writes outside a frame give four calls. Each entry adds one value to the last, and
    // DeleteAll turns all three back to their defaults, "-1/-/-1.000000".
    EXPECT_EQ(seen, (std::vector<std::string>{"3/-/-1.000000", "3/Toy/-1.000000", "3/Toy/0.500000",
                                              "-1/-/-1.000000"}));
    // An empty function removes the hook, so the next set leaves the count at four.
    store->SetCommitHook({});
    store->SetInt("PassLevel", 4);
    EXPECT_EQ(seen.size(), 4u);
}

// The browser's lasting copy can fail after the file itself was written: from then on the run
// plays in memory, the file and the hook see no more writes, and the player is told.
TEST_F(PrefsStoreTest, StoppingSavingKeepsPlayInMemoryAndLeavesTheFileAlone) {
    auto store = PreferenceStore::Open(file_);
    int commits = 0;
    store->SetCommitHook([&] { ++commits; });
    store->SetInt("PassLevel", 3);
    store->StopSaving("QuotaExceededError");
    EXPECT_TRUE(store->unsaved());
    EXPECT_EQ(store->unsavedReason(), "QuotaExceededError");
    store->BeginFrame();
    store->SetInt("PassLevel", 4);
    store->EndFrame();
    store->SetString("currentTheme", "Toy");
    EXPECT_EQ(store->GetInt("PassLevel", 0), 4);
    EXPECT_EQ(store->GetString("currentTheme", ""), "Toy");
    // Only the set before StopSaving was committed. Neither the frame nor the single set after it
    // reaches the hook, though both values read back from memory.
    EXPECT_EQ(commits, 1);
    // The first reason stays, so what the player is told names the original cause.
    store->StopSaving("a second reason");
    EXPECT_EQ(store->unsavedReason(), "QuotaExceededError");
    store.reset();
    auto reopened = PreferenceStore::Open(file_);
    // 3 is the last value from before the stop; the 4 lived only in memory and went with the
    // store.
    EXPECT_EQ(reopened->GetInt("PassLevel", 0), 3);
    EXPECT_FALSE(reopened->HasKey("currentTheme"));
}

// The browser keeps a copy of the store's files after each commit: once checkpointed, the file
// alone holds every value, and the journal is empty rather than grown with every write.
TEST_F(PrefsStoreTest, ACheckpointLeavesEveryValueInTheFileAndTheJournalEmpty) {
    auto store = PreferenceStore::Open(file_);
    // Each set is a commit of its own outside a frame, so the journal grows well past 100000
    // bytes. That gives the checkpoint something to empty.
    for (int i = 0; i < 200; ++i) store->SetInt("value" + std::to_string(i), i);
    const fs::path wal = file_.string() + "-wal";
    ASSERT_GT(fs::file_size(wal), 100000u);
    store->BeginFrame();
    store->SetInt("inFrame", 1);
    store->Checkpoint();  // mid-frame: waits for the commit
    store->EndFrame();
    // With the frame ended, this call can move everything into the main file, including inFrame,
    // and cut the journal to zero bytes.
    store->Checkpoint();
    EXPECT_EQ(fs::file_size(wal), 0u);

    const fs::path copy = dir_ / "copy" / "prefs.sqlite";
    fs::create_directories(copy.parent_path());
    // Only the main file is copied, without its journal, so any value the copy returns must have
    // been in that file.
    fs::copy_file(file_, copy);
    auto copied = PreferenceStore::Open(copy);
    EXPECT_FALSE(copied->unsaved());
    EXPECT_EQ(copied->GetInt("value199", -1), 199);
    EXPECT_EQ(copied->GetInt("inFrame", 0), 1);
    // Saving has to go on after the journal was emptied: a second store opened beside this one
    // must see the new value.
    store->SetInt("after", 2);
    EXPECT_EQ(PreferenceStore::Open(file_)->GetInt("after", 0), 2);
}

// One kind of unusable file. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores.
struct BadFile {
    const char* name;
    std::string bytes;  // empty: copy the foreign SQLite fixture
};

class PrefsBadFileTest : public PrefsStoreTest, public ::testing::WithParamInterface<BadFile> {};

TEST_P(PrefsBadFileTest, BadFileIsMovedAsideIntactAndAFreshStoreStarts) {
    fs::create_directories(file_.parent_path());
    std::string bytes = GetParam().bytes;
    if (bytes.empty()) bytes = ReadBytes(TT_SOURCE_DIR "/tests/data/fixtures/foreign.sqlite");
    // A fixture that could not be read also comes back empty; stopping here keeps the test from
    // quietly running on an empty file instead.
    ASSERT_FALSE(bytes.empty());
    WriteBytes(file_, bytes);
    // The += works on a temporary copy and adds no separator, giving prefs.sqlite-wal beside the
    // file and leaving file_ as it was.
    WriteBytes(fs::path(file_) += "-wal", "stale wal bytes");

    LogCapture cap;
    auto store = PreferenceStore::Open(file_);
    ASSERT_FALSE(store->inMemory());
    EXPECT_FALSE(store->HasKey("currentLevel"));
    store->SetInt("currentLevel", 3);
    EXPECT_EQ(store->GetInt("currentLevel", 1), 3);

    auto aside = AsideFiles(file_);
    ASSERT_EQ(aside.size(), 1u);
    // The player's bytes must survive unchanged under the new name, even though a fresh store now
    // uses the old one.
    EXPECT_EQ(ReadBytes(aside[0]), bytes);
    // SQLite may drop an unusable WAL while checking the file; it must not haunt the fresh store.
    EXPECT_NE(ReadBytes(fs::path(file_) += "-wal"), "stale wal bytes");
    EXPECT_EQ(cap.Count(LogLevel::error, aside[0].string()), 1);
}

INSTANTIATE_TEST_SUITE_P(Prefs, PrefsBadFileTest,
                         ::testing::Values(BadFile{"Garbage", std::string(4096, '\x5a')},
                                           BadFile{"TruncatedHeader", "SQLite format 3"},
                                           BadFile{"ForeignDatabase", ""}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(PrefsStoreTest, EachBadFileGetsItsOwnAsideName) {
    fs::create_directories(file_.parent_path());
    WriteBytes(file_,
               "first bad file, not a database at all........................................");
    PreferenceStore::Open(file_).reset();
    // Overwrites the fresh store that the first open left at this path, so the second open again
    // meets a bad file and must choose a name not yet taken.
    WriteBytes(file_,
               "second bad file, also not a database.........................................");
    LogCapture cap;
    auto store = PreferenceStore::Open(file_);
    auto aside = AsideFiles(file_);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents{ReadBytes(aside[0]), ReadBytes(aside[1])};
    // The order of the names need not follow the order in which the files were moved, so the
    // contents are sorted before they are matched.
    std::sort(contents.begin(), contents.end());
    EXPECT_TRUE(contents[0].starts_with("first bad file"));
    EXPECT_TRUE(contents[1].starts_with("second bad file"));
}

TEST_F(PrefsStoreTest, UnusableLocationFallsBackToMemoryWithAnError) {
    fs::create_directories(dir_);
    // A regular file stands where the parent folder has to be, so no directory can be made there
    // and Open has no place for the database.
    WriteBytes(dir_ / "nested", "a file where the directory should be");
    LogCapture cap;
    auto store = PreferenceStore::Open(file_);
    EXPECT_TRUE(store->inMemory());
    EXPECT_EQ(cap.Count(LogLevel::error, file_.string()), 1);
    store->SetInt("k", 4);
    EXPECT_EQ(store->GetInt("k", 0), 4);
    // The obstacle may be a file of the player's own, so it must be neither removed nor
    // overwritten.
    EXPECT_EQ(ReadBytes(dir_ / "nested"), "a file where the directory should be");
}

// A path the system cannot follow is named with the system's reason, not as "not a regular file".
TEST_F(PrefsStoreTest, AnUnfollowablePathIsReportedWithTheSystemsReason) {
    fs::create_directories(dir_);
    // The link's target is its own name in the same directory, so following it never reaches a
    // file.
    fs::create_symlink("loop", dir_ / "loop");
    // The expected texts come from the standard error codes rather than literals, so they match
    // the wording of the system the test runs on. The 300-character name is over the usual limit
    // of 255 for one path component.
    const std::pair<fs::path, std::string> cases[] = {
        {dir_ / std::string(300, 'a'),
         std::make_error_code(std::errc::filename_too_long).message()},
        {dir_ / "loop", std::make_error_code(std::errc::too_many_symbolic_link_levels).message()},
    };
    for (const auto& [path, reason] : cases) {
        LogCapture cap;
        auto store = PreferenceStore::Open(path);
        EXPECT_TRUE(store->unsaved());
        EXPECT_EQ(store->unsavedReason(), reason);
        EXPECT_EQ(cap.Count(LogLevel::error, reason), 1) << reason;
    }
}

// Sets or clears an environment variable for the life of the object.
class EnvVar {
  public:
    // A null value clears the variable. The old value is copied first, because the pointer from
    // getenv may no longer be valid once the environment changes.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that was not set before is removed again, not left behind as an empty one.
    ~EnvVar() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    // A copy would restore the same variable a second time, possibly over a newer value.
    EnvVar(const EnvVar&) = delete;
    EnvVar& operator=(const EnvVar&) = delete;

  private:
    // Only the pointer is kept, so the name must outlive the object; the tests pass string
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME is used directly, while "relative/dir" is passed over in favour of
// .local/share under HOME. With neither variable set the path is empty, which tells the caller
// that there is no place to save.
TEST(PrefsDefaultPath, UsesXdgDataHomeThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    } cases[] = {
        {"/data/xdg", "/home/ann", "/data/xdg/twintiles/prefs.sqlite"},
        {nullptr, "/home/ann", "/home/ann/.local/share/twintiles/prefs.sqlite"},
        {"", "/home/ann", "/home/ann/.local/share/twintiles/prefs.sqlite"},
        {"relative/dir", "/home/ann", "/home/ann/.local/share/twintiles/prefs.sqlite"},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // Both guards end with each pass of the loop, so every case starts from the real
        // environment and not from the values of the case before.
        EnvVar xdg("XDG_DATA_HOME", c.xdg);
        EnvVar home("HOME", c.home);
        EXPECT_EQ(PreferenceStore::DefaultPath(GameAppConfig().name), fs::path(c.expected))
            << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
            << " HOME=" << (c.home ? c.home : "(unset)");
    }
}

TEST(PrefsDefaultPath, WithNoPlaceForSavesTheGameSaysSoAndPlaysInMemory) {
    // Clearing both variables leaves DefaultPath nothing to build on, as in the last case of the
    // test above.
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", nullptr);
    LogCapture cap;
    auto store = PreferenceStore::OpenForGame(GameAppConfig().name, {});
    EXPECT_TRUE(store->inMemory());
    EXPECT_TRUE(store->unsaved());
    EXPECT_EQ(cap.Count(LogLevel::error, "HOME 与 XDG_DATA_HOME 均未设置"), 1);
    store->SetInt("currentLevel", 4);
    EXPECT_EQ(store->GetInt("currentLevel", 1), 4);
    // A store in memory by design (tests, benchmarks) is not a fault.
    EXPECT_FALSE(PreferenceStore::OpenInMemory()->unsaved());
}

// Calls made with no store installed go to a fallback in memory. It keeps its values while another
// store is installed: facade-key is hidden from that store and reads 1 again once it is taken out.
TEST(PrefsFacade, RoutesToTheInstalledStoreAndFallsBackToMemory) {
    Preferences::Use(nullptr);
    Preferences::SetInt("facade-key", 1);
    EXPECT_EQ(Preferences::GetInt("facade-key", 0), 1);

    auto mine = PreferenceStore::OpenInMemory();
    // The facade is handed a plain pointer and the test keeps ownership, so the store has to be
    // uninstalled before it is destroyed.
    Preferences::Use(mine.get());
    EXPECT_EQ(&Preferences::Current(), mine.get());
    EXPECT_FALSE(Preferences::HasKey("facade-key"));
    Preferences::SetString("theme", "Toy");
    Preferences::SetFloat("t", 1.5f);
    EXPECT_EQ(mine->GetString("theme", ""), "Toy");
    EXPECT_EQ(Preferences::GetFloat("t", 0), 1.5f);
    Preferences::DeleteAll();
    EXPECT_FALSE(mine->HasKey("theme"));

    Preferences::Use(nullptr);
    EXPECT_EQ(Preferences::GetInt("facade-key", 0), 1);
    // This clears the fallback, whose values outlast the switch between stores, so that facade-key
    // does not leak into later tests.
    Preferences::DeleteAll();
}

}  // namespace
