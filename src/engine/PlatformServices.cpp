#include "engine/PlatformServices.h"

#include "engine/Log.h"

namespace {

constexpr const char* kNone = "no platform services installed";

void SayOnce() {
    static bool said = false;
    if (!said) Debug::LogError(std::string("the program installed ") + kNone);
    said = true;
}

class NoFiles : public FileAccess {
  public:
    FileStatus Status(const std::filesystem::path&, Links) const override {
        SayOnce();
        return {PathKind::unusable, kNone};
    }
    std::optional<FileBytes> Read(const std::filesystem::path&, std::size_t) const override {
        SayOnce();
        return std::nullopt;
    }
    std::optional<std::filesystem::file_time_type> ModifiedTime(
        const std::filesystem::path&) const override {
        return std::nullopt;
    }
};

class NoStorage : public StorageAccess {
  public:
    std::filesystem::path DataFolder(std::string_view) const override {
        SayOnce();
        // With no file chosen, this empty path makes PreferenceStore::OpenForGame fall back to a
        // store in memory.
        return {};
    }
    LockAttempt LockFile(const std::filesystem::path&) override { return {nullptr, kNone}; }
    std::string MoveAside(const std::filesystem::path&, const std::filesystem::path&) override {
        return kNone;
    }
};

class NoProcess : public ProcessStats {
  public:
    double CpuSeconds() const override { return 0; }
    double PeakResidentMiB() const override { return 0; }
};

PlatformServices*& Installed() {
    static NoFiles files;
    static NoStorage storage;
    static NoProcess process;
    static PlatformServices none{files, storage, process};
    static PlatformServices* installed = &none;
    return installed;
}

}  // namespace

PlatformServices& Platform() { return *Installed(); }

// Only the address is kept, so the services must outlive every later use through Platform().
void UsePlatform(PlatformServices& services) { Installed() = &services; }
