/*
 * Supplies the tile and link line as builder functions registered under template paths. Each
 * builder returns a new object tree that the caller owns.
 */
#include "scenes/Templates.h"

#include <memory>

#include "platform/GameObject.h"
#include "platform/Render.h"
#include "platform/Resources.h"

namespace scenes {
namespace {

// A white rounded face with the picture on it and a highlight frame above the picture.
std::unique_ptr<GameObject> BuildTile() {
    auto tile = std::make_unique<GameObject>("whiteBgSprite");
    auto& face = tile->AddComponent<SpriteRenderer>();
    face.SetSprite(Resources::LoadSprite("Prefabs/whiteBg"));
    face.SetSize({tileSize, tileSize});
    // Same size as the face, so the whole visible tile takes taps.
    tile->AddComponent<HitBox>().size = {tileSize, tileSize};
    // JudgeLink and TilePop find this child by name, and JudgeLink also uses the path
    // "iconSprite/select"; renaming either breaks the highlight.
    GameObject& icon = tile->CreateChild("iconSprite");
    icon.SetLocalScale({0.4f, 0.4f, 0.4f});
    icon.AddComponent<SpriteRenderer>().SetSortingOrder(1);
    GameObject& select = icon.CreateChild("select");
    auto& frame = select.AddComponent<SpriteRenderer>();
    frame.SetSprite(Resources::LoadSprite("Prefabs/select"));
    frame.SetSortingOrder(2);
    // Starts hidden; JudgeLink::Highlight switches it on for a selected tile.
    select.SetActive(false);
    return tile;
}

std::unique_ptr<GameObject> BuildLine() {
    auto line = std::make_unique<GameObject>("LinkLine");
    line->AddComponent<LineRenderer>();
    line->AddComponent<LightningLine>();
    return line;
}

}  // namespace

void RegisterTemplates() {
    Resources::RegisterTemplate(tileTemplatePath, BuildTile);
    Resources::RegisterTemplate(lineTemplatePath, BuildLine);
}

}  // namespace scenes
