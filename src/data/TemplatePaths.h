#pragma once
// Templates the game instantiates from code, by resource path (assets/<path>.prefab).
namespace scenes {
constexpr const char* tileTemplatePath = "Prefabs/whiteBgSprite";
constexpr const char* lineTemplatePath = "Prefabs/LinkLine";
// World units of a tile face and its hit box in the tile template: 6 x 8 tiles plus the border
// ring fit a portrait screen.
constexpr float tileSize = 1.5f;
}  // namespace scenes
