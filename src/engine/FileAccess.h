#pragma once
// How the engine reads the game's files and asks what stands at a path, through the platform: an
// app package (a phone's, a browser's pack) is not a folder that std::ifstream can open.
#include <cstddef>
#include <filesystem>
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

class FileAccess {
  public:
    virtual ~FileAccess() = default;
    virtual FileStatus Status(const std::filesystem::path& file, Links links) const = 0;
    // At most `maxBytes` of a regular file from its start; none when it is not one or cannot be
    // read. A larger file is never read whole: a damaged or hostile one must not take the memory.
    virtual std::optional<FileBytes> Read(const std::filesystem::path& file,
                                          std::size_t maxBytes) const = 0;
    // When the file last changed, for the development mode's reload; none while it is missing.
    virtual std::optional<std::filesystem::file_time_type> ModifiedTime(
        const std::filesystem::path& file) const = 0;
};
