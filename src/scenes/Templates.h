#pragma once
// Templates the scenes instantiate, registered with the resource loader under their paths.
namespace scenes {
constexpr const char* tileTemplatePath = "Prefabs/whiteBgSprite";
constexpr const char* lineTemplatePath = "Prefabs/LinkLine";
constexpr float tileSize =
    1.5f;  // world units: 6 x 8 tiles plus the border ring fit a portrait screen
void RegisterTemplates();
}  // namespace scenes
