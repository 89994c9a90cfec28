#pragma once
// A scratch assets folder for scene-file tests: the shipped pictures, sounds and templates
// through links, plus files a test writes; and a headless engine that loads scene files from it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "platform/headless/HeadlessBackend.h"

class ScratchAssets {
  public:
    ScratchAssets()
        : original_(Resources::Root()),
          root_(std::filesystem::temp_directory_path() /
                ("tt-scenefile-" + std::to_string(::getpid()))) {
        namespace fs = std::filesystem;
        fs::remove_all(root_);
        fs::create_directories(root_ / "Scenes");
        fs::create_directories(root_ / "Test");
        for (const auto& entry : fs::directory_iterator(original_)) {
            fs::path name = entry.path().filename();
            if (name != "Scenes" && name != "Test") fs::create_symlink(entry.path(), root_ / name);
        }
        Resources::SetRoot(root_);
    }
    ~ScratchAssets() {
        Resources::SetRoot(original_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    // Writes assets/<file> and moves its stamp past any earlier one, so that a watcher polling
    // modification times sees the change however coarse the file system's clock is.
    void Write(const std::string& file, const std::string& text) {
        std::filesystem::path p = root_ / std::filesystem::u8path(file);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
        std::filesystem::last_write_time(p, stamp_ += std::chrono::seconds(1));
    }
    const std::filesystem::path& root() const { return root_; }

  private:
    std::filesystem::path original_, root_;
    std::filesystem::file_time_type stamp_ = std::filesystem::file_time_type::clock::now();
};

// Loads "Scenes/<name>" as build index 5 of a fresh headless engine.
class SceneFileEngine {
  public:
    explicit SceneFileEngine(bool development = false)
        : engine_(std::make_unique<HeadlessBackend>(Vector2{540, 960}),
                  Engine::Options{.development = development}) {}
    Engine& engine() { return engine_; }
    World& world() { return engine_.world(); }
    void Load(const std::string& name) {
        engine_.RegisterScene(5, name, SceneFile("Scenes/" + name));
        engine_.LoadSceneNow(5);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine_.Step();
    }

  private:
    Engine engine_;
};
