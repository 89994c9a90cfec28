/*
 * Builds a small scene wholly in code, without a scene file. RegisterDemo hands BuildDemo to the
 * engine, which gives it the world to fill: a camera and a tile in world space, then a canvas
 * whose children are the title and the button. AddLabel serves both texts and returns the Text so
 * that the caller can style it.
 */
#include "scenes/DemoScene.h"

#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/ui/Ui.h"

namespace scenes {
namespace {

void AddCamera(World& world) {
    GameObject& cam = world.CreateObject("GameCamera");
    cam.SetPosition({0, 0, -10});
    Camera& c = cam.AddComponent<Camera>();
    // Half the height of the view, so 22.1 world units are seen from top to bottom.
    c.orthographicSize = 11.05f;
    c.backgroundColor = Color::Hex(0x8fd3f4);
}

void AddTile(World& world) {
    GameObject& tile = world.CreateObject("Tile");
    tile.SetPosition({0, 1, 0});
    tile.SetLocalScale({2, 2, 1});
    tile.AddComponent<SpriteRenderer>().SetSprite(Resources::LoadSprite("Prefabs/whiteBg"));
    GameObject& face = tile.CreateChild("Face");
    // Scales multiply down the tree: 0.4 under the tile's 2 draws the face at 0.8.
    face.SetLocalScale({0.4f, 0.4f, 1});
    auto& r = face.AddComponent<SpriteRenderer>();
    r.SetSprite(Resources::LoadSprite("Animal/huli"));
    // Face and tile share a spot, so the order puts the face in front.
    r.SetSortingOrder(1);
}

Text& AddLabel(GameObject& parent, std::string name, Vector2 size, int fontSize, std::string text) {
    GameObject& o = parent.CreateChild(std::move(name));
    o.AddComponent<RectTransform>(size);
    Text& t = o.AddComponent<Text>();
    t.fontSize = fontSize;
    t.SetText(std::move(text));
    return t;
}

void AddButton(GameObject& canvas) {
    GameObject& b = canvas.CreateChild("Button");
    b.SetLocalPosition({0, -700, 0});
    b.AddComponent<RectTransform>(Vector2{560, 200});
    b.AddComponent<Image>().color = Color::Hex(0xff7a45);
    Button& button = b.AddComponent<Button>();
    Text& label = AddLabel(b, "Text", {560, 200}, 80, "点我");
    label.bold = true;
    // The count is shared with the listener, which keeps it alive after this function returns. The
    // label is only referred to, so its Text must last as long as the listener can be called; it
    // sits on the button's own child.
    auto clicks = std::make_shared<int>(0);
    button.onClick.AddListener(
        [&label, clicks] { label.SetText("点了 " + std::to_string(++*clicks) + " 次"); });
}

}  // namespace

void BuildDemo(World& world) {
    AddCamera(world);
    AddTile(world);
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>(Screen::ReferenceSize());
    Text& title = AddLabel(canvas, "Title", {1100, 220}, 110, "欢迎来到连连看");
    title.gameObject().SetLocalPosition({0, 750, 0});
    title.color = Color::Hex(0xffd23f);
    title.outline = true;
    title.outlineColor = Color::Hex(0x7a3b00);
    AddButton(canvas);
}

void RegisterDemo(Engine& engine) { engine.RegisterScene(demoScene, "Demo", BuildDemo); }

}  // namespace scenes
