#pragma once
// What the preference store asks of the platform's storage beyond SQLite: where saves go, a lock
// that keeps a second copy of the game off its file, and moving a damaged file aside.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

// Held for its life; released when destroyed.
class StorageLock {
  public:
    virtual ~StorageLock() = default;
};

struct LockAttempt {
    std::unique_ptr<StorageLock> lock;  // none when not held
    std::string why;                    // why it is not held
};

class StorageAccess {
  public:
    virtual ~StorageAccess() = default;
    // The user's folder for the data of the app named `appName`; empty when the system gives none.
    virtual std::filesystem::path DataFolder(std::string_view appName) const = 0;
    // Never waits: a file another copy holds is reported at once.
    virtual LockAttempt LockFile(const std::filesystem::path& file) = 0;
    // Renames `from` to `to`; "" when done, else why not.
    virtual std::string MoveAside(const std::filesystem::path& from,
                                  const std::filesystem::path& to) = 0;
};
