/*
 * Keeps one shared list of files with their last modification times and reloads the active scene
 * when one of them differs. Begin empties the list, so it has to run before the Note calls of the
 * scene being built; the component that Attach adds then compares the stamps as frames pass.
 * Outside development mode Note records nothing, so the polling finds no change.
 */
#include "engine/SceneFileWatch.h"

#include <optional>
#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace fs = std::filesystem;

namespace {

struct Watched {
    fs::path file;
    std::optional<fs::file_time_type> stamp;  // none while the file is missing
};

struct Watch {
    std::string scene;
    std::vector<Watched> files;
};

Watch& W() {
    static Watch watch;
    return watch;
}

std::optional<fs::file_time_type> Stamp(const fs::path& file) {
    return Platform().files.ModifiedTime(file);
}

// The first watched file whose stamp moved, if any.
const Watched* Changed() {
    // Optionals compare their empty state too, so a file that vanishes or appears counts as
    // changed, while one that stays missing does not.
    for (const Watched& w : W().files)
        if (Stamp(w.file) != w.stamp) return &w;
    return nullptr;
}

class SceneFileWatcher : public Behaviour<SceneFileWatcher> {
  public:
    void Update() override {
        if (reloading_) return;
        // Unscaled time keeps the polling going while the time scale is 0.
        sincePoll_ += Time::unscaledDeltaTime();
        if (sincePoll_ < scene_file_watch::pollSeconds) return;
        sincePoll_ = 0;
        const Watched* changed = Changed();
        if (!changed || !Engine::HasCurrent()) return;
        Debug::Log("scene file " + W().scene + ": " + changed->file.filename().string() +
                   " changed, reloading the scene");
        // Not cleared again, so this component asks for one reload at most.
        reloading_ = true;
        Engine::Current().LoadScene(Engine::Current().activeSceneIndex());
    }

  private:
    float sincePoll_ = 0;
    bool reloading_ = false;
};

}  // namespace

namespace scene_file_watch {

void Begin(const std::string& scenePath) {
    W().scene = scenePath;
    W().files.clear();
}

void Note(const fs::path& file) {
    if (!Application::isDevelopment()) return;
    for (Watched& w : W().files)
        if (w.file == file) {
            w.stamp = Stamp(file);  // read again: what the scene holds now is this version
            return;
        }
    W().files.push_back({file, Stamp(file)});
}

void Attach(World& world) { world.CreateObject(watcherName).AddComponent<SceneFileWatcher>(); }

}  // namespace scene_file_watch
