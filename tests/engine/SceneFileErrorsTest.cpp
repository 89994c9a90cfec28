// Broken scene and template files: one error line naming file, object path and field, and
// nothing built; the shipped files load without an error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SceneFileFixture.h"
#include "TestEngine.h"
#include "ValidUtf8.h"
#include "data/TemplatePaths.h"
#include "engine/Render.h"
#include "engine/ui/Ui.h"
#include "scenes/Scenes.h"

namespace {

// One row of the table. A scene of "-" means that no scene file is written at all. Once the
// punctuation in it is replaced, the text of what becomes the test's name, so it must stay unique
// among the rows.
struct Broken {
    const char* what;
    std::string scene;  // the whole file, or empty to give the one bad object below
    std::string badObject;
    std::string expected;  // part of the one error line
};

// Wraps the object as the only child of a root named "Bad", which is where the paths in the
// expected errors come from: a child named "b" is reported as "Bad/b", and one that has no name of
// its own as "Bad: children[0]".
std::string WithBadObject(const std::string& bad) {
    // A good object first: a scene with an error must not be built in part.
    return R"({"objects": [{"name": "Good", "components": [{"type": "Camera"}]},
                           {"name": "Bad", "children": [)" +
           bad + "]}]}";
}

// Each expected text is matched as part of a line, so a row may leave out the "scene file
// Scenes/Broken" prefix. Positions are exact, though: in the first row the second comma after the
// "Good" object is the 31st character, hence column 31. Changing the wording of an error, a
// permitted range or the spelling suggestions means changing the rows here too.
const std::vector<Broken> kBroken{
    {"bad JSON", R"({"objects": [{"name": "Good"},, ]})", "",
     "scene file Scenes/Broken: bad JSON: parse error at line 1, column 31"},
    {"unknown component", "", R"({"name": "b", "components": [{"type": "Imag"}]})",
     R"(scene file Scenes/Broken: Bad/b: unknown component "Imag" (did you mean "Image"?))"},
    {"unknown component, nothing like it", "",
     R"({"name": "b", "components": [{"type": "Wobbler"}]})",
     R"(Bad/b: unknown component "Wobbler")"},
    {"unknown field", "", R"({"name": "b", "components": [{"type": "Image", "sprit": "x"}]})",
     R"(scene file Scenes/Broken: Bad/b: Image.sprit: unknown field (did you mean "sprite"?))"},
    {"wrong type", "", R"({"name": "b", "components": [{"type": "Text", "fontSize": "big"}]})",
     R"(scene file Scenes/Broken: Bad/b: Text.fontSize: expected a whole number, got string "big")"},
    {"wrong colour", "", R"({"name": "b", "components": [{"type": "Text", "color": "red"}]})",
     R"(Bad/b: Text.color: expected a colour "#rrggbb" or "#rrggbbaa", got string "red")"},
    {"unknown choice", "",
     R"({"name": "b", "components": [{"type": "Text", "alignment": "middle"}]})",
     R"(Bad/b: Text.alignment: expected one of "left", "center", "right", got string "middle")"},
    {"missing sprite", "",
     R"({"name": "b", "components": [{"type": "Image", "sprite": "UI/no_such_sprite"}]})",
     R"(scene file Scenes/Broken: Bad/b: Image.sprite: no sprite "UI/no_such_sprite")"},
    {"path out of the assets", "",
     R"({"name": "b", "components": [{"type": "Image", "sprite": "../README"}]})",
     R"(Bad/b: Image.sprite: resource path "../README" refused)"},
    {"missing template", "", R"({"template": "Test/Nothing"})",
     R"(scene file Scenes/Broken: Bad: children[0]: no template "Test/Nothing")"},
    {"broken template", "", R"({"name": "b", "template": "Test/BadPart"})",
     R"(scene file Scenes/Broken: Bad/b: template file Test/BadPart: BadPart/inner: unknown component "Nope")"},
    {"template containing itself", "", R"({"template": "Test/Loop"})",
     R"(template file Test/Loop: Loop: children[0]: template "Test/Loop" contains itself)"},
    {"absurd depth", R"({"objects": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
     "", "scene file Scenes/Broken: nested deeper than 128 levels"},
    {"unknown object key", "", R"({"name": "b", "postion": [1, 2]})",
     R"(Bad/b: unknown key "postion" (did you mean "position"?))"},
    {"object without a name", "", R"({"components": []})",
     R"(Bad: children[0]: an object needs a "name")"},
    {"key given twice", "", R"({"name": "b", "components": [{"type": "Image", "type": "sliced"}]})",
     R"(key "type" given twice in one object (an Image's kind is written "imageType"))"},
    // Shortened on a character boundary: a cut through a character would make the line invalid.
    {"long Chinese string", "",
     R"({"name": "b", "components": [{"type": "Text", "fontSize": "a一二三四五六七八九十一二三四五六七八九十"}]})",
     R"(Bad/b: Text.fontSize: expected a whole number, got string "a一二三四五六七八九十一...)"},
    {"bad vector", "", R"({"name": "b", "position": [1]})",
     "Bad/b: position: expected [x, y] or [x, y, z], got array [1]"},
    {"missing file", "-", "", "scene file Scenes/Broken: no such file"},
    {"templates multiplying past every sensible size", "", R"({"template": "Test/Fan6"})",
     "more than 100000 objects"},
    // Refused at the first object past the bound: the junk after it is never read.
    {"too many objects",
     [] {
         // The loop's bound is inclusive, so 100001 objects are written, one more than the limit.
         // Reading on to the end would give a parse error instead of the expected count error.
         std::string many = R"({"objects": [)";
         for (int i = 0; i <= 100000; ++i) many += R"({"name": "o"}, )";
         return many + "junk";
     }(),
     "", "scene file Scenes/Broken: more than 100000 objects"},
    // Values the game cannot live with: a board too big to allocate or of negative size, a camera
    // through which no tap ever lands.
    {"board of a billion rows", "",
     R"({"name": "b", "components": [{"type": "ItemManager", "RowNum": 1000000000}]})",
     "scene file Scenes/Broken: Bad/b: ItemManager.RowNum: expected a whole number from 1 to 20, "
     "got number 1000000000"},
    {"board of negative rows", "",
     R"({"name": "b", "components": [{"type": "ItemManager", "RowNum": -3}]})",
     "Bad/b: ItemManager.RowNum: expected a whole number from 1 to 20, got number -3"},
    {"board of negative columns", "",
     R"({"name": "b", "components": [{"type": "ItemManager", "columNum": -8}]})",
     "Bad/b: ItemManager.columNum: expected an even whole number from 2 to 20, got number -8"},
    {"board of an odd column count", "",
     R"({"name": "b", "components": [{"type": "ItemManager", "columNum": 7}]})",
     "Bad/b: ItemManager.columNum: expected an even whole number from 2 to 20, got number 7"},
    {"camera of no size", "",
     R"({"name": "b", "components": [{"type": "Camera", "orthographicSize": 0}]})",
     "Bad/b: Camera.orthographicSize: expected a number from 0.1 to 10000, got number 0"},
    {"camera of negative size", "",
     R"({"name": "b", "components": [{"type": "Camera", "orthographicSize": -11.05}]})",
     "Bad/b: Camera.orthographicSize: expected a number from 0.1 to 10000, got number -11.05"},
    {"camera beyond a float", "",
     R"({"name": "b", "components": [{"type": "Camera", "orthographicSize": 1e300}]})",
     "Bad/b: Camera.orthographicSize: expected a number from 0.1 to 10000, got number 1e+300"},
    // Counts of things made at once: a billion particles, or a line of 2^31 points.
    {"particles past counting", "",
     R"({"name": "b", "components": [{"type": "ParticleEffect", "count": 1000000000}]})",
     "Bad/b: ParticleEffect.count: expected a whole number from 0 to 1000, got number 1000000000"},
    {"lightning of endless points", "",
     R"({"name": "b", "components": [{"type": "LightningLine", "generations": 2147483647}]})",
     "Bad/b: LightningLine.generations: expected a whole number from 0 to 1000, got number "
     "2147483647"},
};

class BrokenSceneFile : public ::testing::TestWithParam<Broken> {};

// Every row runs against its own scratch assets with the same helper templates, though only a few
// rows name them. A helper that is broken or endless must therefore cause no error until a scene
// asks for it.
TEST_P(BrokenSceneFile, GivesOneErrorAndAnEmptyScene) {
    const Broken& c = GetParam();
    ScratchAssets assets;
    // The fault sits one level inside the template, so the error has to give both places: the
    // object in the scene that uses the template, and the path within the template's own file.
    assets.Write("Test/BadPart.prefab",
                 R"({"name": "BadPart", "children": [
                        {"name": "inner", "components": [{"type": "Nope"}]}]})");
    assets.Write("Test/Loop.prefab",
                 R"({"name": "Loop", "children": [{"template": "Test/Loop"}]})");
    // Fan<k> holds ten copies of Fan<k-1>: 10^k objects.
    assets.Write("Test/Fan0.prefab", R"({"name": "f0"})");
    // Each file lists just ten children, so seven tiny files stand for a million leaf objects at
    // Fan6, ten times the limit. Only a count kept across nested templates catches this; a limit
    // on file size or on children per object would not.
    for (int k = 1; k <= 6; ++k) {
        std::string copies;
        // JSON allows no trailing comma, so the separator goes before every copy but the first.
        for (int i = 0; i < 10; ++i)
            copies += (i ? ", " : "") + std::string(R"({"template": "Test/Fan)") +
                      std::to_string(k - 1) + "\"}";
        // The raw strings break off around the number: for k = 1 the pieces join to {"name": "f1",
        // "children": [...]}, with ten references to Test/Fan0 inside the brackets.
        assets.Write("Test/Fan" + std::to_string(k) + ".prefab",
                     R"({"name": "f)" + std::to_string(k) + R"(", "children": [)" + copies + "]}");
    }
    // Skipping the write leaves the scene file absent, which is the case that the "missing file"
    // row tests. An empty scene text falls back to the wrapped bad object.
    if (c.scene != "-")
        assets.Write("Scenes/Broken.scene", c.scene.empty() ? WithBadObject(c.badObject) : c.scene);
    SceneFileEngine t;
    scenes::RegisterAll(t.engine());  // the game's components, ItemManager among them
    // Capturing starts only after the engine is set up and the components are registered, so the
    // counts below cover the load itself.
    LogCapture log;
    t.Load("Broken");
    // An empty text matches every error line, so this is the total. Together with the next two
    // checks it proves that the expected error is there and that no follow-on error comes with it.
    int errors = log.Count(LogLevel::error, "");
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(log.Count(LogLevel::error, c.expected), 1) << "wanted: " << c.expected;
    // With the wrong number of errors, the captured lines are printed as failures, since the bare
    // count would not show what was reported.
    if (errors != 1)
        for (const LogRecord& r : log.records()) ADD_FAILURE() << r.text;
    // This covers every captured line, not just the expected one, because errors quote text from
    // the file and may shorten it.
    for (const LogRecord& r : log.records()) EXPECT_TRUE(ValidUtf8(r.text)) << r.text;
    // For the rows with a wrapped object this also shows that "Good", which is valid and comes
    // first, was not left behind in the world.
    EXPECT_TRUE(t.world().roots().empty());
    t.Step(3);  // the game carries on with the empty scene
    EXPECT_TRUE(t.world().roots().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenSceneFile, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<Broken>& param) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "bad JSON" becomes "bad_JSON". The cast matters because
                             // isalnum is undefined for a negative char.
                             std::string name = param.param.what;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Loads a template directly, without a scene around it, so the error starts with the template file
// and the path begins at its own root, "Part/icon". The value 1.5 is a valid JSON number, which
// shows that whole-number fields refuse fractions and do not round them.
TEST(SceneFile, ABrokenTemplateLoadsAsNoneWithOneError) {
    ScratchAssets assets;
    assets.Write("Test/Part.prefab", R"({"name": "Part", "children": [
        {"name": "icon", "components": [{"type": "SpriteRenderer", "sortingOrder": 1.5}]}]})");
    LogCapture log;
    EXPECT_EQ(Resources::LoadTemplate("Test/Part"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, ""), 1);
    EXPECT_EQ(log.Count(LogLevel::error,
                        "template file Test/Part: Part/icon: SpriteRenderer.sortingOrder: "
                        "expected a whole number, got number 1.5"),
              1);
    // Mended, it loads: a failure is not remembered.
    assets.Write("Test/Part.prefab", R"({"name": "Part"})");
    EXPECT_NE(Resources::LoadTemplate("Test/Part"), nullptr);
    // A template that is simply not there stays a warning, as for every other resource.
    log.Clear();
    // The log was cleared just before, so the error from the broken Part cannot be counted against
    // this load.
    EXPECT_EQ(Resources::LoadTemplate("Test/Nothing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::error, ""), 0);
    EXPECT_EQ(log.Count(LogLevel::warning, "missing template: Test/Nothing"), 1);
}

// A panel's backdrop path that names no child would let its dim layer shrink with the card.
void ExpectBackdropsExist(const GameObject& o, const std::string& file) {
    // The path is looked up from the object that carries the transition, not from the template's
    // root. An empty path names no backdrop and is skipped.
    if (auto* pt = o.GetComponent<PanelTransition>(); pt && !pt->backdropPath.empty()) {
        EXPECT_NE(o.Find(pt->backdropPath), nullptr) << file << ": " << pt->backdropPath;
    }
    // Goes through the whole tree, because a transition may sit on a nested object as well as on
    // the root.
    for (size_t i = 0; i < o.childCount(); ++i) ExpectBackdropsExist(*o.GetChild(i), file);
}

// Keeps catching broken files that anyone ships.
TEST(SceneFile, EveryShippedSceneAndTemplateLoadsWithoutAnError) {
    namespace fs = std::filesystem;
    TestEngine t;
    // Registration has to come before any file is read: a component type that is not registered
    // would be reported as unknown, and sound files would fail.
    scenes::RegisterAll(t.engine());
    const fs::path root = Resources::Root();
    int scenesRead = 0, templatesRead = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // Turns a file into the path that the loaders take: relative to the assets root, without
        // its extension and with forward slashes. For example, Scenes/T.scene under the root
        // becomes "Scenes/T".
        fs::path rel = entry.path().lexically_relative(root);
        std::string path = (rel.parent_path() / rel.stem()).generic_string();
        // A fresh capture for each file ties every logged error to the path being loaded at that
        // moment.
        LogCapture log;
        if (entry.path().extension() == ".scene") {
            // A failed read gives an empty result, so a shipped scene has to contain something to
            // pass.
            EXPECT_FALSE(scene_file::ReadScene(path).empty()) << path;
            ++scenesRead;
        } else if (entry.path().extension() == ".prefab") {
            GameObject* shipped = Resources::LoadTemplate(path);
            EXPECT_NE(shipped, nullptr) << path;
            // EXPECT_NE does not end the test, so the null case needs its own guard before the
            // template is dereferenced; the walk then goes on to the remaining files.
            if (shipped) ExpectBackdropsExist(*shipped, path);
            ++templatesRead;
        } else {
            continue;
        }
        // Only errors fail the test; warnings logged while loading are let through.
        for (const LogRecord& r : log.records())
            EXPECT_NE(r.level, LogLevel::error) << path << ": " << r.text;
    }
    // Without these minimums the test would pass on an empty or wrong root, where the loop finds
    // nothing to check.
    EXPECT_GE(scenesRead, 1);
    EXPECT_GE(templatesRead, 2);
}

// The tile's size is held both in the template file and in scenes::tileSize. The picture and the
// hit box must each equal the constant, so changing one side alone fails here.
TEST(SceneFile, TheTileTemplateMatchesTheBoardsTileSize) {
    GameObject* tile = Resources::LoadTemplate(scenes::tileTemplatePath);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetComponent<SpriteRenderer>()->size(),
              (Vector2{scenes::tileSize, scenes::tileSize}));
    EXPECT_EQ(tile->GetComponent<HitBox>()->size, (Vector2{scenes::tileSize, scenes::tileSize}));
    // This has to be an ASSERT, since the next line dereferences the same lookup. The path goes
    // through child names, so renaming "iconSprite" or "select" in the template breaks it.
    ASSERT_NE(tile->Find("iconSprite/select"), nullptr);
    // The selection mark must be switched off in the template itself, so that a new tile does not
    // start out looking selected.
    EXPECT_FALSE(tile->Find("iconSprite/select")->activeSelf());
    EXPECT_NE(Resources::LoadTemplate(scenes::lineTemplatePath), nullptr);
}

}  // namespace
