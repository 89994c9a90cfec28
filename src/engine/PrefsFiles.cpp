#include "engine/PrefsFiles.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <string_view>

#include "engine/EngineTexts.h"
#include "engine/Log.h"

namespace fs = std::filesystem;

namespace prefs_files {

RunLock::RunLock(const fs::path& file) {
    // Read-only is enough for flock, so a read-only save is still read.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        why_ = std::string("cannot open it to lock it: ") + std::strerror(errno);
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
    why_ = errno == EWOULDBLOCK ? "in use by another copy of the game"
                                : std::string("cannot lock it: ") + std::strerror(errno);
}

RunLock::~RunLock() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
    return buf;
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// Picks a name no earlier move used: "<file>.corrupt-<stamp>", then "-2", "-3", ...
fs::path FreeAsideName(const fs::path& file) {
    std::string base = ".corrupt-" + Timestamp();
    for (int n = 1;; ++n) {
        fs::path target = WithSuffix(file, n == 1 ? base : base + "-" + std::to_string(n));
        if (!Exists(target) && !Exists(WithSuffix(target, "-wal")) &&
            !Exists(WithSuffix(target, "-shm")))
            return target;
    }
}

}  // namespace

// Moves the file and whatever WAL companions SQLite left (it may already have dropped an unusable
// WAL while checking) aside; they keep SQLite's naming so the moved copy opens as it is.
bool MoveAside(const fs::path& file, fs::path& target, std::string& why) {
    target = FreeAsideName(file);
    std::error_code ec;
    fs::rename(file, target, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        fs::rename(from, WithSuffix(target, companion), ec);
        if (ec)
            Debug::LogError(
                EngineTexts::Format(EngineText::storeCompanionKept, {from.string(), ec.message()}));
    }
    return true;
}

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found;
}

// Directories, FIFOs and devices are never opened as a store, let alone moved.
std::string NotARegularFile(const fs::path& file, fs::file_status st) {
    switch (st.type()) {
        case fs::file_type::not_found:
        case fs::file_type::regular:
            return {};
        case fs::file_type::directory:
            return "a directory, not a regular file";
        case fs::file_type::fifo:
            return "a FIFO, not a regular file";
        case fs::file_type::character:
        case fs::file_type::block:
            return "a device, not a regular file";
        case fs::file_type::symlink:
            return "a symbolic link, not a regular file";
        default:
            return file.filename().string() + " is not a regular file";
    }
}

}  // namespace prefs_files
