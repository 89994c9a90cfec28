#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "platform/posix/Posix.h"

namespace fs = std::filesystem;

namespace {

// A whole-file flock beside SQLite's own byte-range locks, on a descriptor of its own.
class FlockedFile : public StorageLock {
  public:
    explicit FlockedFile(int fd) : fd_(fd) {}
    ~FlockedFile() override { ::close(fd_); }
    FlockedFile(const FlockedFile&) = delete;
    FlockedFile& operator=(const FlockedFile&) = delete;

  private:
    int fd_;
};

}  // namespace

fs::path PosixStorage::DataFolder(std::string_view appName) const {
    // A relative XDG_DATA_HOME is invalid by its own rules and is ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / appName;
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local" / "share" / appName;
    return {};
}

LockAttempt PosixStorage::LockFile(const fs::path& file) {
    // Read-only is enough for flock, so a read-only save is still read.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {nullptr, std::string("cannot open it to lock it: ") + std::strerror(errno)};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return {std::make_unique<FlockedFile>(fd), {}};
    std::string why = errno == EWOULDBLOCK ? "in use by another copy of the game"
                                           : std::string("cannot lock it: ") + std::strerror(errno);
    ::close(fd);
    return {nullptr, why};
}

std::string PosixStorage::MoveAside(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    return ec ? ec.message() : std::string();
}
