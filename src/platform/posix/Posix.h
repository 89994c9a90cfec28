#pragma once
// The platform services for systems with POSIX files and processes: the desktops, the headless
// runs, the template and the browser (whose file system emscripten emulates on POSIX calls).
#include "engine/PlatformServices.h"

class PosixFiles : public FileAccess {
  public:
    FileStatus Status(const std::filesystem::path& file, Links links) const override;
    std::optional<FileBytes> Read(const std::filesystem::path& file,
                                  std::size_t maxBytes) const override;
    std::optional<std::filesystem::file_time_type> ModifiedTime(
        const std::filesystem::path& file) const override;
    // Read in place, with no copy held: the libraries read only what they need of a font.
    std::unique_ptr<FileReader> Open(const std::filesystem::path& file) const override;
};

class PosixStorage : public StorageAccess {
  public:
    // $XDG_DATA_HOME/<appName>, else ~/.local/share/<appName>.
    std::filesystem::path DataFolder(std::string_view appName) const override;
    LockAttempt LockFile(const std::filesystem::path& file) override;
    std::string MoveAside(const std::filesystem::path& from,
                          const std::filesystem::path& to) override;
};

class PosixProcess : public ProcessStats {
  public:
    double CpuSeconds() const override;
    double PeakResidentMiB() const override;
};
