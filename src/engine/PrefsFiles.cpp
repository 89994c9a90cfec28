#include "engine/PrefsFiles.h"

#include <ctime>
#include <string_view>

#include "engine/EngineTexts.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"

namespace fs = std::filesystem;

namespace prefs_files {

RunLock::RunLock(const fs::path& file) {
    LockAttempt attempt = Platform().storage.LockFile(file);
    lock_ = std::move(attempt.lock);
    why_ = std::move(attempt.why);
}

RunLock::~RunLock() = default;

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
    why = Platform().storage.MoveAside(file, target);
    if (!why.empty()) return false;
    for (const char* companion : {"-wal", "-shm"}) {
        fs::path from = WithSuffix(file, companion);
        if (!Exists(from)) continue;
        if (std::string failed = Platform().storage.MoveAside(from, WithSuffix(target, companion));
            !failed.empty())
            Debug::LogError(
                EngineTexts::Format(EngineText::storeCompanionKept, {from.string(), failed}));
    }
    return true;
}

bool Exists(const fs::path& p) {
    return Platform().files.Status(p, Links::keep).kind != PathKind::missing;
}

// Directories, FIFOs and devices are never opened as a store, let alone moved.
std::string NotARegularFile(const fs::path& file, PathKind kind) {
    switch (kind) {
        case PathKind::missing:
        case PathKind::regular:
            return {};
        case PathKind::directory:
            return "a directory, not a regular file";
        case PathKind::fifo:
            return "a FIFO, not a regular file";
        case PathKind::device:
            return "a device, not a regular file";
        case PathKind::symlink:
            return "a symbolic link, not a regular file";
        default:
            return file.filename().string() + " is not a regular file";
    }
}

}  // namespace prefs_files
