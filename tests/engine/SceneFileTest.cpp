// Scene and template files: every component kind read back, templates as independent copies,
// the registry's re-registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "SceneFileFixture.h"
#include "engine/Audio.h"
#include "engine/Render.h"
#include "engine/SceneRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/PanelFit.h"
#include "engine/ui/Ui.h"

namespace {

// A game component with a field of every type a registration supports.
class Everything : public Behaviour<Everything> {
  public:
    // The defaults differ from the values this type has in kKinds, so a field the loader skipped
    // shows up as a wrong value in the round trip.
    int count = 0;
    float speed = 0;
    bool on = false;
    std::string label;
    Color tint = Color::white();
    Vector2 extent;
    Vector3 offset;
    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
    const AudioClip* clip = nullptr;
    const Material* material = nullptr;
    // Refers to the template itself, not to a copy placed in the scene; the round trip checks
    // both.
    GameObject* entry = nullptr;
};

// Both tests that need the type call this themselves, so either can run alone or after the other.
// It must come before a scene that uses "Everything" is loaded. A new field needs a line here, a
// value in its kKinds entry and a check in the round trip.
void RegisterEverything() {
    SceneRegistry::Register<Everything>("Everything")
        .Field("count", &Everything::count)
        .Field("speed", &Everything::speed)
        .Field("on", &Everything::on)
        .Field("label", &Everything::label)
        .Field("tint", &Everything::tint)
        .Field("extent", &Everything::extent)
        .Field("offset", &Everything::offset)
        .Field("sprite", &Everything::sprite)
        .Field("texture", &Everything::texture)
        .Field("clip", &Everything::clip)
        .Field("material", &Everything::material)
        .Field("entry", &Everything::entry);
}

// Each kind sits on an object named after it, with every field set away from its default.
const std::map<std::string, std::string> kKinds{
    {"RectTransform",
     R"("size": [200, 80], "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1])"},
    {"SafeArea", ""},
    {"Canvas", R"("sortingOrder": 3, "referenceResolution": [1080, 1920])"},
    {"CanvasGroup", R"("alpha": 0.5, "interactable": false, "blocksRaycasts": false)"},
    {"Text",
     R"("text": "小提示：试试哦！", "fontSize": 40, "color": "#112233", "bold": true,
        "alignment": "right", "verticalAlignment": "top", "wrap": true, "outline": true,
        "outlineColor": "#445566", "outlineWidth": 3, "shadow": true, "shadowColor": "#00000080",
        "shadowOffset": [2, -6], "lineSpacing": 1.25, "raycastTarget": true)"},
    {"Image",
     R"("sprite": "Animal/huli", "color": "#ff000080", "raycastTarget": false,
        "imageType": "sliced", "fillMethod": "vertical", "fillAmount": 0.25,
        "preserveAspect": true, "cornerRadius": 24, "cover": true)"},
    {"RawImage",
     R"("texture": "Animal/huli", "color": "#00ff00", "raycastTarget": false, "cornerRadius": 12)"},
    {"Button", R"("interactable": false)"},
    // The value is rounded: it applies after the range and wholeNumbers whatever the key order.
    {"Slider",
     R"("value": 3.6, "minValue": 1, "maxValue": 5, "wholeNumbers": true, "interactable": false,
        "fillPath": "F", "handlePath": "H")"},
    {"Scrollbar",
     R"("direction": "horizontal", "value": 0.75, "size": 0.5, "interactable": false,
        "handlePath": "Area/Knob", "handleColor": "#11223344")"},
    {"ScrollRect",
     R"("contentPath": "V/C", "vertical": false, "horizontal": true, "scrollbarPath": "Bar",
        "inertia": true, "decelerationRate": 0.2, "elasticity": 0.1)"},
    {"VerticalLayoutGroup",
     R"("spacing": 12, "padding": [1, 2, 3, 4], "childAlignment": "middleRight")"},
    {"PanelTransition", R"("duration": 0.35, "backdropPath": "dim")"},
    {"CanvasScaler", R"("landscape": true)"},
    {"LandscapeLayout",
     R"("anchorMin": [1, 0], "anchorMax": [1, 0.5], "pivot": [0, 1], "size": [30, 40],
        "position": [-5, 6], "scale": 0.75)"},
    // Off, so that it does not look for its list.
    {"PanelFit",
     R"("listPath": "list", "bodyPath": "card", "minListHeight": 640, "enabled": false)"},
    {"ParticleEffect",
     R"("sprite": "Prefabs/select", "count": 7, "lifetime": 0.5, "speed": 120,
        "particleSize": 16, "startColor": "#ffffff", "endColor": "#ff000000", "gravity": 50,
        "playOnAwake": true, "sortingOrder": 30)"},
    {"SpriteRenderer",
     R"("sprite": "Animal/huli", "color": "#808080", "size": [2, 3], "sortingOrder": 4)"},
    {"HitBox", R"("size": [1.5, 2], "offset": [0.1, 0.2])"},
    {"LineRenderer",
     R"("startWidth": 0.3, "endWidth": 0.4, "color": "#0000ff",
        "material": "Prefabs/LineMaterial", "sortingOrder": 6)"},
    {"LightningLine",
     R"("startPosition": [1, 2, 3], "endPosition": [4, 5], "generations": 3, "chaosFactor": 0.2,
        "duration": 0.1, "rows": 2, "columns": 4)"},
    {"Camera", R"("orthographicSize": 7.5, "backgroundColor": "#102030")"},
    {"AudioListener", ""},
    {"AudioSource", R"("clip": "Voice/选中", "loop": true, "volume": 0.3, "playOnAwake": true)"},
    {"Everything",
     R"("count": -12, "speed": 2.5, "on": true, "label": "金币", "tint": "#abcdef",
        "extent": [3, 4], "offset": [5, 6, 7], "sprite": "Animal/huli", "texture": "Fruit/Fruit",
        "clip": "Voice/选中", "material": "Prefabs/LineMaterial", "entry": "Test/Entry")"},
};

// Builds the scene text from kKinds: one object for each entry, named after its component type and
// carrying just that component. An entry without fields, such as SafeArea, becomes {"name":
// "SafeArea", "components": [{"type": "SafeArea"}]}.
std::string EveryKindScene() {
    std::string objects;
    // The map hands out its entries sorted by key, not in the order they are written above, so
    // tests look the objects up by name and not by index.
    for (const auto& [type, fields] : kKinds) {
        if (!objects.empty()) objects += ",\n";
        // The comma before the fields is added only when there are some; a trailing one would make
        // the whole file invalid JSON.
        objects += R"({"name": ")" + type + R"(", "components": [{"type": ")" + type + "\"" +
                   (fields.empty() ? "" : ", " + fields) + "}]}";
    }
    // Root must stay first, because On searches below the first root. Hidden covers what the kinds
    // do not: an inactive object, a disabled component and a scale given as two numbers.
    return R"({"objects": [
        {"name": "Root", "position": [1, 2], "scale": 0.5, "children": [)" +
           objects + R"(]},
        {"name": "Hidden", "active": false, "scale": [2, 3],
         "components": [{"type": "Button", "enabled": false}]}
    ]})";
}

// Finds the component of a kind below the first root of the scene. It relies on EveryKindScene
// giving each object the name of its component type, and adds that name to a failure so that the
// kind at fault can be told.
template <class T>
T& On(World& world, const std::string& type) {
    GameObject* o = world.roots().front()->Find(type);
    EXPECT_NE(o, nullptr) << type;
    T* c = o ? o->GetComponent<T>() : nullptr;
    EXPECT_NE(c, nullptr) << type;
    return *c;
}

// Guards the completeness of kKinds without loading anything: each field in the registry must be
// mentioned in the text of its kind. Registering a new engine component or field fails here until
// kKinds has it. Only the key is looked for, so the check of its value has to be added to the
// round trip by hand.
TEST(SceneFile, EveryFieldOfTheEngineComponentsIsSetByTheRoundTripFile) {
    RegisterEverything();
    std::vector<std::string> names = SceneRegistry::BuiltinNames();
    // A lower bound, so that the loop below cannot pass merely because the list came back empty or
    // short.
    EXPECT_GE(names.size(), 20u);
    names.push_back("Everything");
    for (const std::string& name : names) {
        auto kind = kKinds.find(name);
        ASSERT_NE(kind, kKinds.end()) << name << " is missing from the round trip";
        // The search text includes the opening quote and the colon, so a longer key does not stand
        // in for a shorter one: "shadowColor": does not satisfy a search for "color":. The colon
        // must therefore follow the key directly in kKinds.
        for (const FieldSpec& f : SceneRegistry::Find(name)->fields)
            EXPECT_NE(kind->second.find("\"" + f.name + "\":"), std::string::npos)
                << name << "." << f.name;
    }
}

TEST(SceneFile, RoundTripOfEveryComponentKind) {
    RegisterEverything();
    ScratchAssets assets;
    // Everything.entry names this template, so the file has to exist before the scene is loaded.
    assets.Write("Test/Entry.prefab", R"({"name": "entry"})");
    assets.Write("Scenes/All.scene", EveryKindScene());
    SceneFileEngine t;
    // Starts before the load, so that errors raised while the file is read are counted.
    LogCapture log;
    t.Load("All");
    EXPECT_EQ(log.Count(LogLevel::error, ""), 0);
    World& w = t.world();
    ASSERT_EQ(w.roots().size(), 2u);
    GameObject& root = *w.roots()[0];
    EXPECT_EQ(root.name(), "Root");
    // A position given as two numbers gets z = 0.
    EXPECT_EQ(root.localPosition(), (Vector3{1, 2, 0}));
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(root.localScale(), (Vector3{0.5f, 0.5f, 0.5f}));
    // One child for each entry: no kind was dropped and none was made twice.
    EXPECT_EQ(root.childCount(), kKinds.size());
    GameObject& hidden = *w.roots()[1];
    EXPECT_FALSE(hidden.activeSelf());
    // With two numbers the z scale stays 1, unlike a position, where the missing z is 0.
    EXPECT_EQ(hidden.localScale(), (Vector3{2, 3, 1}));
    // The component is still found although its object is inactive and it is itself disabled.
    EXPECT_FALSE(hidden.GetComponent<Button>()->enabled());

    auto& rt = On<RectTransform>(w, "RectTransform");
    EXPECT_EQ(rt.size, (Vector2{200, 80}));
    EXPECT_EQ(rt.anchorMin, (Vector2{0, 1}));
    EXPECT_EQ(rt.anchorMax, (Vector2{1, 1}));
    EXPECT_EQ(rt.pivot, (Vector2{0.5f, 1}));
    // There are no fields to compare, so the lookup alone is the check that the component was
    // made.
    On<SafeArea>(w, "SafeArea");
    auto& canvas = On<Canvas>(w, "Canvas");
    EXPECT_EQ(canvas.sortingOrder, 3);
    EXPECT_EQ(canvas.referenceResolution, (Vector2{1080, 1920}));
    EXPECT_TRUE(On<CanvasScaler>(w, "CanvasScaler").landscape);
    auto& landscape = On<LandscapeLayout>(w, "LandscapeLayout");
    EXPECT_EQ(landscape.anchorMin, (Vector2{1, 0}));
    EXPECT_EQ(landscape.anchorMax, (Vector2{1, 0.5f}));
    EXPECT_EQ(landscape.pivot, (Vector2{0, 1}));
    EXPECT_EQ(landscape.size, (Vector2{30, 40}));
    EXPECT_EQ(landscape.position, (Vector3{-5, 6, 0}));
    EXPECT_EQ(landscape.scale, 0.75f);
    auto& group = On<CanvasGroup>(w, "CanvasGroup");
    EXPECT_FLOAT_EQ(group.alpha, 0.5f);
    EXPECT_FALSE(group.interactable);
    EXPECT_FALSE(group.blocksRaycasts);

    auto& text = On<Text>(w, "Text");
    // The text stands in the file as plain multi-byte characters, not as JSON escapes, and must
    // come back unchanged.
    EXPECT_EQ(text.text(), "小提示：试试哦！");
    EXPECT_EQ(text.fontSize, 40);
    EXPECT_EQ(text.color, Color::Hex(0x112233));
    EXPECT_TRUE(text.bold);
    EXPECT_EQ(text.alignment, TextAlign::right);
    EXPECT_EQ(text.verticalAlignment, TextVerticalAlign::top);
    EXPECT_TRUE(text.wrap);
    EXPECT_TRUE(text.outline);
    EXPECT_EQ(text.outlineColor, Color::Hex(0x445566));
    EXPECT_FLOAT_EQ(text.outlineWidth, 3);
    EXPECT_TRUE(text.shadow);
    // The last pair of an eight-digit colour is its alpha: 0x80 is 128, which gives 128 / 255,
    // about 0.5.
    EXPECT_EQ(text.shadowColor, Color::Hex(0x000000, 128 / 255.f));
    EXPECT_EQ(text.shadowOffset, (Vector2{2, -6}));
    EXPECT_FLOAT_EQ(text.lineSpacing, 1.25f);
    EXPECT_TRUE(text.raycastTarget);

    auto& image = On<Image>(w, "Image");
    // Pointers are compared, not pictures: the loader must hand out the same shared sprite that
    // Resources gives for this path.
    EXPECT_EQ(image.sprite, Resources::LoadSprite("Animal/huli"));
    EXPECT_EQ(image.color, Color::Hex(0xff0000, 128 / 255.f));
    EXPECT_FALSE(image.raycastTarget);
    EXPECT_EQ(image.type, ImageType::sliced);
    EXPECT_EQ(image.fillMethod, FillMethod::vertical);
    EXPECT_FLOAT_EQ(image.fillAmount, 0.25f);
    EXPECT_TRUE(image.preserveAspect);
    EXPECT_FLOAT_EQ(image.cornerRadius, 24);
    EXPECT_TRUE(image.cover);
    auto& raw = On<RawImage>(w, "RawImage");
    EXPECT_EQ(raw.texture, Resources::LoadTexture("Animal/huli"));
    EXPECT_EQ(raw.color, Color::Hex(0x00ff00));
    EXPECT_FALSE(raw.raycastTarget);
    EXPECT_FLOAT_EQ(raw.cornerRadius, 12);

    EXPECT_FALSE(On<Button>(w, "Button").interactable);
    auto& slider = On<Slider>(w, "Slider");
    EXPECT_FLOAT_EQ(slider.minValue, 1);
    EXPECT_FLOAT_EQ(slider.maxValue, 5);
    EXPECT_TRUE(slider.wholeNumbers);
    EXPECT_FALSE(slider.interactable);
    EXPECT_EQ(slider.fillPath, "F");
    EXPECT_EQ(slider.handlePath, "H");
    // 3.6 lies between 1 and 5 and rounds to 4. A result of 3.6 would mean that the value was
    // applied without regard to wholeNumbers.
    EXPECT_FLOAT_EQ(slider.value(), 4);
    auto& bar = On<Scrollbar>(w, "Scrollbar");
    EXPECT_EQ(bar.direction, ScrollDirection::horizontal);
    EXPECT_FLOAT_EQ(bar.value, 0.75f);
    EXPECT_FLOAT_EQ(bar.size, 0.5f);
    EXPECT_FALSE(bar.interactable);
    EXPECT_EQ(bar.handlePath, "Area/Knob");
    // Four different pairs, so that a swap of any two channels shows: 0x11 is red and 0x44, or 68
    // / 255, is the alpha.
    EXPECT_EQ(bar.handleColor, (Color{0x11 / 255.f, 0x22 / 255.f, 0x33 / 255.f, 0x44 / 255.f}));
    auto& scroll = On<ScrollRect>(w, "ScrollRect");
    EXPECT_EQ(scroll.contentPath, "V/C");
    EXPECT_FALSE(scroll.vertical);
    EXPECT_TRUE(scroll.horizontal);
    EXPECT_EQ(scroll.scrollbarPath, "Bar");
    EXPECT_TRUE(scroll.inertia);
    EXPECT_FLOAT_EQ(scroll.decelerationRate, 0.2f);
    EXPECT_FLOAT_EQ(scroll.elasticity, 0.1f);
    auto& layout = On<VerticalLayoutGroup>(w, "VerticalLayoutGroup");
    EXPECT_FLOAT_EQ(layout.spacing, 12);
    // Four different numbers, so that sides read in the wrong order would not compare equal.
    EXPECT_EQ(layout.padding, (VerticalLayoutGroup::Padding{1, 2, 3, 4}));
    EXPECT_EQ(layout.childAlignment, ChildAlignment::middleRight);
    auto& panel = On<PanelTransition>(w, "PanelTransition");
    EXPECT_FLOAT_EQ(panel.duration, 0.35f);
    EXPECT_EQ(panel.backdropPath, "dim");
    auto& fit = On<PanelFit>(w, "PanelFit");
    // The component is switched off in the file, yet its fields are still filled in.
    EXPECT_EQ(fit.listPath, "list");
    EXPECT_EQ(fit.bodyPath, "card");
    EXPECT_FLOAT_EQ(fit.minListHeight, 640);

    auto& fx = On<ParticleEffect>(w, "ParticleEffect");
    EXPECT_EQ(fx.sprite, Resources::LoadSprite("Prefabs/select"));
    EXPECT_EQ(fx.count, 7);
    EXPECT_FLOAT_EQ(fx.lifetime, 0.5f);
    EXPECT_FLOAT_EQ(fx.speed, 120);
    EXPECT_FLOAT_EQ(fx.particleSize, 16);
    EXPECT_EQ(fx.startColor, Color::white());
    // Eight digits again: red with an alpha of 0, so the particles fade out entirely, rather than
    // opaque black.
    EXPECT_EQ(fx.endColor, Color::Hex(0xff0000, 0));
    EXPECT_FLOAT_EQ(fx.gravity, 50);
    EXPECT_EQ(fx.sortingOrder, 30);
    EXPECT_TRUE(fx.playOnAwake);

    auto& sr = On<SpriteRenderer>(w, "SpriteRenderer");
    EXPECT_EQ(sr.sprite(), Resources::LoadSprite("Animal/huli"));
    EXPECT_EQ(sr.color(), Color::Hex(0x808080));
    EXPECT_EQ(sr.size(), (Vector2{2, 3}));  // the size given wins over the picture's own
    EXPECT_EQ(sr.sortingOrder(), 4);
    auto& hit = On<HitBox>(w, "HitBox");
    EXPECT_EQ(hit.size, (Vector2{1.5f, 2}));
    EXPECT_EQ(hit.offset, (Vector2{0.1f, 0.2f}));
    auto& line = On<LineRenderer>(w, "LineRenderer");
    EXPECT_FLOAT_EQ(line.startWidth, 0.3f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.4f);
    EXPECT_EQ(line.color, Color::Hex(0x0000ff));
    EXPECT_EQ(line.material, Resources::LoadMaterial("Prefabs/LineMaterial"));
    EXPECT_EQ(line.sortingOrder(), 6);
    auto& bolt = On<LightningLine>(w, "LightningLine");
    EXPECT_EQ(bolt.startPosition, (Vector3{1, 2, 3}));
    // Only two numbers are given for this end, so z is 0, while the start above has all three.
    EXPECT_EQ(bolt.endPosition, (Vector3{4, 5, 0}));
    EXPECT_EQ(bolt.generations, 3);
    EXPECT_FLOAT_EQ(bolt.chaosFactor, 0.2f);
    EXPECT_FLOAT_EQ(bolt.duration, 0.1f);
    EXPECT_EQ(bolt.rows, 2);
    EXPECT_EQ(bolt.columns, 4);
    auto& cam = On<Camera>(w, "Camera");
    EXPECT_FLOAT_EQ(cam.orthographicSize, 7.5f);
    EXPECT_EQ(cam.backgroundColor, Color::Hex(0x102030));
    On<AudioListener>(w, "AudioListener");
    auto& source = On<AudioSource>(w, "AudioSource");
    EXPECT_EQ(source.clip, Resources::LoadAudioClip("Voice/选中"));
    EXPECT_TRUE(source.loop);
    EXPECT_FLOAT_EQ(source.volume, 0.3f);
    EXPECT_TRUE(source.playOnAwake);

    auto& all = On<Everything>(w, "Everything");
    EXPECT_EQ(all.count, -12);
    EXPECT_FLOAT_EQ(all.speed, 2.5f);
    EXPECT_TRUE(all.on);
    EXPECT_EQ(all.label, "金币");
    EXPECT_EQ(all.tint, Color::Hex(0xabcdef));
    EXPECT_EQ(all.extent, (Vector2{3, 4}));
    EXPECT_EQ(all.offset, (Vector3{5, 6, 7}));
    EXPECT_EQ(all.sprite, Resources::LoadSprite("Animal/huli"));
    EXPECT_EQ(all.texture, Resources::LoadTexture("Fruit/Fruit"));
    EXPECT_EQ(all.clip, Resources::LoadAudioClip("Voice/选中"));
    EXPECT_EQ(all.material, Resources::LoadMaterial("Prefabs/LineMaterial"));
    // Stops the test here on null, since the last check calls through the pointer.
    ASSERT_NE(all.entry, nullptr);
    EXPECT_EQ(all.entry, Resources::LoadTemplate("Test/Entry"));
    EXPECT_FALSE(all.entry->IsInScene());
}

// Covers the two ways to use a template. The first use changes only the name and position; the
// second also overrides components, adds a new one and adds a child. Afterwards neither copy may
// show the other's settings, and the template must be as it was written.
TEST(SceneFile, ATemplateInstantiatedTwiceGivesTwoIndependentTrees) {
    ScratchAssets assets;
    assets.Write("Test/Card.prefab", R"({
        "name": "Card",
        "components": [{"type": "RectTransform", "size": [100, 50]},
                       {"type": "Image", "sprite": "Animal/huli"}],
        "children": [{"name": "label", "components": [{"type": "Text", "text": "原"}]}]})");
    // In the second use RectTransform and Image are already in the template, so their entries
    // change the copy's components, while Button is not and is added. The children listed here
    // join those of the template.
    assets.Write("Scenes/Cards.scene", R"({"objects": [{"name": "List", "children": [
        {"template": "Test/Card", "name": "first", "position": [0, 100]},
        {"template": "Test/Card", "position": [0, -100], "scale": 2, "active": false,
         "components": [{"type": "RectTransform", "size": [300, 60]},
                        {"type": "Image", "sprite": null}, {"type": "Button"}],
         "children": [{"name": "badge"}]}]}]})");
    SceneFileEngine t;
    LogCapture log;
    t.Load("Cards");
    EXPECT_EQ(log.Count(LogLevel::error, ""), 0);
    ASSERT_EQ(t.world().roots().size(), 1u);
    GameObject& list = *t.world().roots()[0];
    ASSERT_EQ(list.childCount(), 2u);
    GameObject& first = *list.GetChild(0);
    GameObject& second = *list.GetChild(1);
    EXPECT_EQ(first.name(), "first");
    // No name is given for this use, so it keeps the template's.
    EXPECT_EQ(second.name(), "Card");
    EXPECT_EQ(first.localPosition(), (Vector3{0, 100, 0}));
    EXPECT_EQ(second.localPosition(), (Vector3{0, -100, 0}));
    EXPECT_EQ(second.localScale(), (Vector3{2, 2, 2}));
    EXPECT_TRUE(first.activeSelf());
    EXPECT_FALSE(second.activeSelf());

    // The second copy's own settings changed its components, not added twins of them.
    EXPECT_EQ(first.GetComponent<RectTransform>()->size, (Vector2{100, 50}));
    EXPECT_EQ(second.GetComponent<RectTransform>()->size, (Vector2{300, 60}));
    // RectTransform and Image from the template plus the added Button; 5 would mean that the
    // overrides had been added beside the originals.
    EXPECT_EQ(second.components().size(), 3u);
    EXPECT_EQ(first.GetComponent<Image>()->sprite, Resources::LoadSprite("Animal/huli"));
    // A null in the file clears the sprite that the template had set.
    EXPECT_EQ(second.GetComponent<Image>()->sprite, nullptr);
    EXPECT_EQ(first.GetComponent<Button>(), nullptr);
    EXPECT_NE(second.GetComponent<Button>(), nullptr);
    EXPECT_EQ(first.Find("badge"), nullptr);
    EXPECT_NE(second.Find("badge"), nullptr);

    Text* a = first.Find("label")->GetComponent<Text>();
    Text* b = second.Find("label")->GetComponent<Text>();
    // Two different components are the precondition for the next step, which changes one and reads
    // the other.
    ASSERT_NE(a, b);
    a->SetText("改");
    EXPECT_EQ(b->text(), "原");
    // The template itself is untouched by both copies.
    GameObject* card = Resources::LoadTemplate("Test/Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->name(), "Card");
    // Just the label: the badge went to the second copy and not into the template.
    EXPECT_EQ(card->childCount(), 1u);
    EXPECT_EQ(card->GetComponent<RectTransform>()->size, (Vector2{100, 50}));
    EXPECT_EQ(card->GetComponent<Button>(), nullptr);
    EXPECT_EQ(card->Find("label")->GetComponent<Text>()->text(), "原");
}

// Used by this test alone. The registry is reached through static calls and not through an engine,
// so the name should not be one that another component needs.
class Twin : public Behaviour<Twin> {
  public:
    int a = 0;
};
// A different type that tries to take a name already held by Twin.
class Intruder : public Behaviour<Intruder> {};

TEST(SceneRegistry, RegisteringAgainKeepsOneEntryAndRefusesAnotherType) {
    SceneRegistry::Register<Twin>("Twin").Field("a", &Twin::a);
    // The same type under the same name is allowed, and must leave one field "a" and not two.
    // Tests such as those calling RegisterEverything depend on this.
    SceneRegistry::Register<Twin>("Twin").Field("a", &Twin::a);
    const ComponentSpec* spec = SceneRegistry::Find("Twin");
    ASSERT_NE(spec, nullptr);
    EXPECT_EQ(spec->fields.size(), 1u);
    // Starts after the two permitted registrations, so the count below concerns the refused one
    // only.
    LogCapture log;
    SceneRegistry::Register<Intruder>("Twin");
    EXPECT_EQ(log.Count(LogLevel::error, "\"Twin\""), 1);
    // The refusal must also leave the old entry in place: the name still leads to Twin.
    EXPECT_EQ(SceneRegistry::Find("Twin")->type, std::type_index(typeid(Twin)));
}

}  // namespace
