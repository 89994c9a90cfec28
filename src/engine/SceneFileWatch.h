#pragma once
// Development mode: the running scene reloads when its scene file, or a template file read while
// it was built or ran, changes on disk. Polled from the frame loop, twice a second.
#include <filesystem>
#include <string>

class World;

namespace scene_file_watch {
// A scene build starts: the files of the previous scene are no longer watched.
void Begin(const std::string& scenePath);
// A scene or template file was read (kept only in development mode).
void Note(const std::filesystem::path& file);
// Adds the object that polls the files to the scene just built.
void Attach(World& world);
constexpr const char* watcherName = "SceneFileWatcher";
constexpr float pollSeconds = 0.5f;
}  // namespace scene_file_watch
