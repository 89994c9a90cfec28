#pragma once
// How the engine reads the game's files and asks what stands at a path, through the platform: an
// app package (a phone's, a browser's pack) is not a folder that std::ifstream can open.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

enum class PathKind { missing, regular, directory, fifo, device, symlink, other, unusable };

struct FileStatus {
    PathKind kind = PathKind::missing;
    std::string error;  // why the path cannot be looked at, for `unusable`
};

enum class Links { follow, keep };  // whether a symbolic link is judged by its target

struct FileBytes {
    std::string bytes;
    bool cut = false;  // the file holds more than was asked for
};

// A file held open for a library that reads it as it goes: a font face reads its glyphs, a piece
// of music its next second, for as long as they are open. A reader is used by one thread at a time.
class FileReader {
  public:
    virtual ~FileReader() = default;
    virtual std::uint64_t Size() const = 0;
    // Up to `count` bytes from `offset`; fewer only past the end or on a fault.
    virtual std::size_t ReadAt(std::uint64_t offset, void* into, std::size_t count) = 0;
};

class FileAccess {
  public:
    // What Open serves from memory where a platform reads files only whole: a CJK font
    // collection is about 20 MB.
    static constexpr std::size_t kMaxOpenBytes = std::size_t(64) << 20;

    virtual ~FileAccess() = default;
    virtual FileStatus Status(const std::filesystem::path& file, Links links) const = 0;
    // At most `maxBytes` of a regular file from its start; none when it is not one or cannot be
    // read. A larger file is never read whole: a damaged or hostile one must not take the memory.
    virtual std::optional<FileBytes> Read(const std::filesystem::path& file,
                                          std::size_t maxBytes) const = 0;
    // When the file last changed, for the development mode's reload; none while it is missing.
    virtual std::optional<std::filesystem::file_time_type> ModifiedTime(
        const std::filesystem::path& file) const = 0;
    // A regular file opened for reading in pieces; none when it is missing or cannot be read.
    // Unless a platform reads in place, the file is read whole, up to kMaxOpenBytes, and the
    // reader serves those bytes.
    virtual std::unique_ptr<FileReader> Open(const std::filesystem::path& file) const;
};
