// A read-only probe of the running page for its tests: what can be tapped, and stored progress.
// It is linked into the browser build beside the page code and exported to the page.
#include <emscripten.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Ui.h"

namespace {

std::string JsonString(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) continue;
        out += c;
    }
    return out + "\"";
}

void AppendSprites(const GameObject& object, std::string& out) {
    if (auto* r = object.GetComponent<SpriteRenderer>(); r && r->sprite()) {
        if (out.back() != '[') out += ',';
        out += JsonString(r->sprite()->path);
    }
    for (size_t i = 0; i < object.childCount(); ++i)
        if (const GameObject* child = object.GetChild(i); child->activeInHierarchy())
            AppendSprites(*child, out);
}

// The camera the game names as its world's, else any.
const Camera* WorldCamera(const Engine& engine, const World& world) {
    if (GameObject* named = world.Find(engine.options().app.worldCamera))
        if (auto* camera = named->GetComponent<Camera>()) return camera;
    return world.FindObjectOfType<Camera>();
}

}  // namespace

extern "C" {

// What can be tapped, as JSON {"scene":..,"width":..,"height":..,"objects":[..],"buttons":[..],
// "texts":[..]}: every shown object with an enabled hit box (its centre on the drawable in pixels
// and the sprites drawn in it), every shown button that takes taps (centre, name and label), and
// every shown text.
EMSCRIPTEN_KEEPALIVE const char* tt_web_pickables() {
    static std::string out;
    const bool running = Engine::HasCurrent();
    out = "{\"scene\":" + std::to_string(running ? Engine::Current().activeSceneIndex() : -1) +
          ",\"frame\":" + std::to_string(Time::frameCount());
    if (!running) return (out += "}").c_str();
    Engine& engine = Engine::Current();
    Vector2 size = engine.window().WindowSize();
    out += ",\"width\":" + std::to_string(size.x) + ",\"height\":" + std::to_string(size.y) +
           ",\"objects\":[";
    const World& world = engine.world();
    const Camera* camera = WorldCamera(engine, world);
    bool first = true;
    for (HitBox* box : world.FindObjectsOfType<HitBox>()) {
        if (!camera || !box->enabled()) continue;
        const GameObject& object = box->gameObject();
        Vector2 at = camera->WorldToScreenPoint(object.position());
        out += first ? "" : ",";
        first = false;
        out += "{\"id\":" + std::to_string(object.id()) + ",\"name\":" + JsonString(object.name()) +
               ",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) +
               ",\"sprites\":[";
        AppendSprites(object, out);
        out += "]}";
    }
    out += "],\"buttons\":[";
    first = true;
    for (Button* button : world.FindObjectsOfType<Button>()) {
        auto* rect = button->GetComponent<RectTransform>();
        if (!rect || !button->enabled() || !button->interactable) continue;
        Rect r = rect->CanvasRect();
        Vector2 at = Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2});
        const Text* label = button->gameObject().GetComponentInChildren<Text>();
        out += first ? "" : ",";
        first = false;
        out += "{\"name\":" + JsonString(button->gameObject().name()) +
               ",\"x\":" + std::to_string(at.x) + ",\"y\":" + std::to_string(at.y) +
               ",\"text\":" + JsonString(label ? label->text() : "") + "}";
    }
    out += "],\"texts\":[";
    first = true;
    for (Text* text : world.FindObjectsOfType<Text>()) {
        if (!text->enabled() || !text->gameObject().activeInHierarchy()) continue;
        out += first ? "" : ",";
        first = false;
        out += JsonString(text->text());
    }
    return (out += "]}").c_str();
}

EMSCRIPTEN_KEEPALIVE int tt_web_pref_int(const char* key, int def) {
    return Preferences::GetInt(key, def);
}

}  // extern "C"
