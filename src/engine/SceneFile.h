#pragma once
// Scenes and templates written as files: assets/<path>.scene and assets/<path>.prefab (JSON; the
// format is described in assets/Scenes/FORMAT.md). Component types come from SceneRegistry.
//
//   engine.RegisterScene(2, "Level", SceneFile("Scenes/Level"));
//
// A file with an error logs one line naming the file, the object's path and the field, and gives
// nothing: the scene is built empty, the template is none.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"

class GameObject;

// Builds the scene of assets/<path>.scene. In development mode the scene reloads when its file or
// a template it uses changes. `needs` names the component types the scene cannot run without: a
// file lacking one is refused as a broken one is.
Engine::SceneBuilder SceneFile(std::string path, std::vector<std::string> needs = {});

namespace scene_file {
// The root objects of a scene file in order, not yet in any world; empty after an error (logged).
std::vector<std::unique_ptr<GameObject>> ReadScene(std::string_view path,
                                                   const std::vector<std::string>& needs = {});
// The root of a template file, for the resource loader. A missing file is a warning, a broken one
// an error; inside another file's load the problem becomes part of that file's one error.
std::unique_ptr<GameObject> ReadTemplate(std::string_view path);
}  // namespace scene_file
