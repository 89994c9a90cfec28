// The POSIX file access: what a read gives at and around its limit, and what it makes of paths
// that are not regular files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/posix/Posix.h"

namespace fs = std::filesystem;

namespace {

// Owns a temporary directory for one test. Its files live only as long as the object, so it is
// declared before whatever reads them.
class Scratch {
  public:
    // The process id keeps test programs running at the same time apart. Clearing the directory
    // first drops files left by an earlier run that had the same id and never reached its
    // destructor.
    Scratch() : root_(fs::temp_directory_path() / ("tt-posix-" + std::to_string(::getpid()))) {
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    ~Scratch() {
        // With an error code remove_all reports failure instead of throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    fs::path Write(const std::string& name, const std::string& bytes) const {
        // The unnamed stream is closed at the end of this statement, so the bytes are in the file
        // before its path is returned. Writing the same name again replaces the old content.
        std::ofstream(root_ / name, std::ios::binary) << bytes;
        return root_ / name;
    }
    const fs::path& root() const { return root_; }

  private:
    fs::path root_;
};

TEST(PosixFiles, AReadStopsAtItsLimitAndSaysWhetherTheFileHeldMore) {
    Scratch s;
    PosixFiles files;
    struct Case {
        std::string bytes;
        std::size_t limit;
        std::string read;
        bool cut;
    } cases[] = {
        {"", 4, "", false},
        {"abc", 4, "abc", false},
        {"abcd", 4, "abcd", false},  // exactly the limit is whole
        {"abcde", 4, "abcd", true},
        {std::string(200000, 'x'), 200000, std::string(200000, 'x'), false},  // several pieces
        {std::string(200001, 'x'), 200000, std::string(200000, 'x'), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bytes.size() << " bytes, limit " << c.limit);
        auto got = files.Read(s.Write("f", c.bytes), c.limit);
        ASSERT_TRUE(got.has_value());
        EXPECT_EQ(got->bytes, c.read);
        EXPECT_EQ(got->cut, c.cut);
    }
}

// What the libraries' streams ask of an open file: pieces anywhere, short only at the end, and
// the bytes of the file as it was opened even when its name is taken away meanwhile.
TEST(PosixFiles, AnOpenFileReadsInPiecesWhereAsked) {
    Scratch s;
    PosixFiles files;
    std::string bytes(200000, '\0');
    // The pattern repeats only every 251 bytes, so a piece taken from a slightly wrong offset does
    // not match. Byte 36, for example, is 252 % 251 = 1.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 % 251);
    const fs::path file = s.Write("f", bytes);
    std::unique_ptr<FileReader> reader = files.Open(file);
    ASSERT_TRUE(reader);
    // Must follow Open: POSIX keeps an unlinked file's data until the last descriptor on it is
    // closed, so the reader can still reach it.
    fs::remove(file);
    EXPECT_EQ(reader->Size(), bytes.size());
    struct Case {
        std::uint64_t offset;
        // The expected count is what remains after the offset: at 199990 of 200000 a request for
        // 100 gets 10, and at or past the end it gets 0.
        std::size_t count, got;
    } cases[] = {
        {0, 10, 10}, {150000, 40000, 40000}, {199990, 100, 10}, {200000, 5, 0}, {900000, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " at " << c.offset);
        std::string into(c.count, '?');
        ASSERT_EQ(reader->ReadAt(c.offset, into.data(), c.count), c.got);
        // The offset is clamped because substr throws when it starts past the end; 900000 becomes
        // 200000, which gives an empty string to compare.
        EXPECT_EQ(into.substr(0, c.got),
                  bytes.substr(std::min<std::size_t>(c.offset, bytes.size()), c.got));
    }
}

TEST(PosixFiles, OnlyARegularFileIsReadAndEveryOtherKindIsNamed) {
    Scratch s;
    PosixFiles files;
    const fs::path file = s.Write("file", "x");
    fs::create_directory(s.root() / "dir");
    ASSERT_EQ(::mkfifo((s.root() / "fifo").c_str(), 0600), 0);
    fs::create_symlink(file, s.root() / "link");
    struct Case {
        const char* name;
        // The kinds expected when links are followed and when they are kept; they differ only for
        // the symlink. Read and Open must succeed exactly where the followed kind is regular.
        PathKind followed, kept;
    } cases[] = {
        {"file", PathKind::regular, PathKind::regular},
        {"missing", PathKind::missing, PathKind::missing},
        {"dir", PathKind::directory, PathKind::directory},
        {"fifo", PathKind::fifo, PathKind::fifo},
        {"link", PathKind::regular, PathKind::symlink},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(files.Status(s.root() / c.name, Links::follow).kind, c.followed);
        EXPECT_EQ(files.Status(s.root() / c.name, Links::keep).kind, c.kept);
        // A FIFO is never opened: the read would wait for a writer forever.
        EXPECT_EQ(files.Read(s.root() / c.name, 10).has_value(), c.followed == PathKind::regular);
        EXPECT_EQ(files.Open(s.root() / c.name) != nullptr, c.followed == PathKind::regular);
    }
    EXPECT_EQ(files.Status("/dev/null", Links::follow).kind, PathKind::device);
    // A 5000-character name is longer than common file systems allow, so the lookup fails for a
    // reason other than absence and must not be reported as missing.
    const FileStatus tooLong = files.Status(s.root() / std::string(5000, 'n'), Links::follow);
    EXPECT_EQ(tooLong.kind, PathKind::unusable);
    EXPECT_FALSE(tooLong.error.empty());
    EXPECT_TRUE(files.ModifiedTime(file).has_value());
    EXPECT_FALSE(files.ModifiedTime(s.root() / "missing").has_value());
}

}  // namespace
