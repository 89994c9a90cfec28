#pragma once
// A package in memory, installed as the platform's file access for a test: files by path, and
// folders. Nothing it serves is on disk.
#include <filesystem>
#include <map>
#include <string>

#include "engine/PlatformServices.h"
#include "engine/Resources.h"
#include "platform/Backends.h"

class PackedFiles : public FileAccess {
  public:
    std::map<std::filesystem::path, std::string> files;
    std::map<std::filesystem::path, PathKind> others;

    FileStatus Status(const std::filesystem::path& p, Links) const override {
        if (files.contains(p)) return {PathKind::regular, {}};
        auto it = others.find(p);
        return {it == others.end() ? PathKind::missing : it->second, {}};
    }
    std::optional<FileBytes> Read(const std::filesystem::path& p, std::size_t max) const override {
        auto it = files.find(p);
        if (it == files.end()) return std::nullopt;
        return FileBytes{it->second.substr(0, max), it->second.size() > max};
    }
    std::optional<std::filesystem::file_time_type> ModifiedTime(
        const std::filesystem::path&) const override {
        return std::nullopt;
    }
};

// The package installed, with "/pkg" as the resources' root, until the end of the scope.
class Packed {
  public:
    Packed() : original_(Resources::Root()) {
        UsePlatform(services_);
        Resources::SetRoot("/pkg");
    }
    ~Packed() {
        Resources::SetRoot(original_);
        UsePlatform(SystemServices());
    }
    Packed(const Packed&) = delete;
    Packed& operator=(const Packed&) = delete;
    PackedFiles files;

  private:
    std::filesystem::path original_;
    PlatformServices services_{files, SystemServices().storage, SystemServices().process};
};
