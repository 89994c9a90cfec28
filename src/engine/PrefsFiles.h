#pragma once
// The file side of the preference store: what stands at its path, the lock that keeps a second
// copy of the game from writing it, and moving a damaged file aside under a name no earlier move
// used.
#include <filesystem>
#include <memory>
#include <string>

#include "engine/FileAccess.h"
#include "engine/StorageAccess.h"

namespace prefs_files {

// An advisory lock on the store's file, held for the life of the object. Another copy of the game
// on the same file would write its own stale progress over this one's; it finds the lock taken.
// It sits beside SQLite's own locks (a whole-file flock, not byte ranges) and never waits.
class RunLock {
  public:
    explicit RunLock(const std::filesystem::path& file);
    ~RunLock();
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;
    bool held() const { return why_.empty(); }
    const std::string& why() const { return why_; }  // why it is not held

  private:
    std::unique_ptr<StorageLock> lock_;
    std::string why_;
};

bool Exists(const std::filesystem::path& p);

// What stands at `file` when it is not a regular file, judged by `kind`, else "".
std::string NotARegularFile(const std::filesystem::path& file, PathKind kind);

// Moves the file and whatever WAL companions SQLite left to "<file>.corrupt-<stamp>[-n]"; false
// with the reason when the file itself cannot be moved.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& target, std::string& why);

}  // namespace prefs_files
