#pragma once
// Puts a saved store's file into a state a player's disk can be in: full, out of descriptors,
// read-only, locked by another program, not a regular file, damaged. Each state works without
// privileges and as root (which ignores file modes until it sheds the capability that does so).
#include <fcntl.h>
#include <linux/capability.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Prefs.h"

enum class FileState {
    full,
    noDescriptors,
    walUnopenable,
    readOnly,
    locked,
    directory,
    fifo,
    damaged
};

inline const char* Name(FileState s) {
    switch (s) {
        case FileState::full:
            return "Full";
        case FileState::noDescriptors:
            return "NoDescriptors";
        case FileState::walUnopenable:
            return "WalUnopenable";
        case FileState::readOnly:
            return "ReadOnly";
        case FileState::locked:
            return "Locked";
        case FileState::directory:
            return "Directory";
        case FileState::fifo:
            return "Fifo";
        case FileState::damaged:
            return "Damaged";
    }
    return "?";
}

namespace save_state_detail {

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Lowers a resource limit for its lifetime.
class Limit {
  public:
    Limit(int resource, rlim_t soft) : resource_(resource) {
        getrlimit(resource_, &old_);
        rlimit lowered = old_;
        lowered.rlim_cur = soft;
        setrlimit(resource_, &lowered);
    }
    ~Limit() { setrlimit(resource_, &old_); }
    Limit(const Limit&) = delete;
    Limit& operator=(const Limit&) = delete;

  private:
    int resource_;
    rlimit old_{};
};

// Drops the capability to override file modes from the effective set, so a test run as root
// meets read-only files as a player does; gives it back at the end.
class NoModeOverride {
  public:
    NoModeOverride() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, old_) != 0) return;
        __user_cap_data_struct lowered[2] = {old_[0], old_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~NoModeOverride() {
        if (changed_) syscall(SYS_capset, &header_, old_);
    }
    NoModeOverride(const NoModeOverride&) = delete;
    NoModeOverride& operator=(const NoModeOverride&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct old_[2]{};
    bool changed_ = false;
};

// Another program (not the game, which the store's own lock keeps out) in the middle of a write.
class WriteLockHolder {
  public:
    explicit WriteLockHolder(const std::filesystem::path& file) {
        sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~WriteLockHolder() { sqlite3_close_v2(db_); }  // rolls the write back
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

  private:
    sqlite3* db_ = nullptr;
};

inline int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace save_state_detail

// While alive, the file holds the state. Made after the store file exists (except for the two
// that replace the file by something else).
class SaveFileState {
  public:
    SaveFileState(FileState state, const std::filesystem::path& file) : state_(state), file_(file) {
        namespace d = save_state_detail;
        namespace fs = std::filesystem;
        switch (state) {
            case FileState::full:
                // Writes past this size fail as on a full disk (the store ignores the signal).
                limit_ = std::make_unique<d::Limit>(RLIMIT_FSIZE, 16 * 1024);
                break;
            case FileState::noDescriptors:
                // A low limit, then every slot under it taken.
                limit_ = std::make_unique<d::Limit>(RLIMIT_NOFILE, d::OpenDescriptors() + 8);
                for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;) spare_.push_back(fd);
                break;
            case FileState::walUnopenable:
                fs::create_directories(fs::path(file) += "-wal");
                break;
            case FileState::readOnly:
                fs::permissions(
                    file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
                noOverride_ = std::make_unique<d::NoModeOverride>();
                break;
            case FileState::locked:
                holder_ = std::make_unique<d::WriteLockHolder>(file);
                break;
            case FileState::directory:
                fs::remove(file);
                fs::create_directories(file);
                break;
            case FileState::fifo:
                fs::remove(file);
                mkfifo(file.c_str(), 0600);
                break;
            case FileState::damaged: {
                std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
                f.seekp(100);
                f << std::string(3000, '\x5a');
                break;
            }
        }
    }
    ~SaveFileState() { Lift(); }
    SaveFileState(const SaveFileState&) = delete;
    SaveFileState& operator=(const SaveFileState&) = delete;

    // Ends the state, as the player frees space, closes the other program or fixes the mode.
    void Lift() {
        namespace fs = std::filesystem;
        for (int fd : spare_) ::close(fd);
        spare_.clear();
        limit_.reset();
        noOverride_.reset();
        holder_.reset();  // the other program ends its frame and goes
        if (state_ == FileState::readOnly)
            fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write,
                            fs::perm_options::add);
        if (state_ == FileState::walUnopenable) fs::remove_all(fs::path(file_) += "-wal");
    }

  private:
    FileState state_;
    std::filesystem::path file_;
    std::unique_ptr<save_state_detail::Limit> limit_;
    std::unique_ptr<save_state_detail::NoModeOverride> noOverride_;
    std::unique_ptr<save_state_detail::WriteLockHolder> holder_;
    std::vector<int> spare_;
};
