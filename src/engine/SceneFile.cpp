/*
 * Builds trees of game objects from JSON scene and template files. ReadFile runs each read: Parse
 * checks the text and makes the document, ReadDocument builds the objects, and CheckNeeds looks
 * for required components. Fail leaves by exception, and ReadFile turns that into an error text
 * without roots, so a caller gets the whole file or nothing. A template used inside a file goes
 * through NestedTemplate and Resources::LoadTemplate back into ReadFile; the static stack, depth
 * and object count span such nested reads. SceneFile wraps it all as a builder that fills a World.
 */
#include "engine/SceneFile.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneFileValues.h"
#include "engine/SceneFileWatch.h"
#include "engine/SceneRegistry.h"
#include "engine/World.h"

namespace fs = std::filesystem;
using Json = nlohmann::json;
using scene_file_detail::Describe;
using scene_file_detail::Fail;
using scene_file_detail::Problem;
using scene_file_detail::Quoted;
using scene_file_detail::ReadScale;
using scene_file_detail::ReadValue;
using scene_file_detail::ReadVector3;
using scene_file_detail::Suggest;

namespace {

// Brackets deep. A scene's object tree needs a small part of this; refusing more before parsing
// keeps a hostile file from exhausting the stack of the readers.
constexpr int kMaxNesting = 128;
// Counts template files open at once: with 16 being read, one more inside them is refused.
constexpr size_t kMaxTemplateNesting = 16;
// Objects one read may build, copies of templates included: templates of templates multiply.
constexpr size_t kMaxObjects = 100000;

// Template files being read, outermost first: a template may not contain itself.
std::vector<std::string>& TemplateStack() {
    static std::vector<std::string> stack;
    return stack;
}
// How many files are being read; inside one, a template's problem goes to the file using it.
int& ReadDepth() {
    static int depth = 0;
    return depth;
}
// The problem of the last nested template that failed, for the file that uses it.
std::string& HandedUp() {
    static std::string problem;
    return problem;
}

// Objects built since the outermost read began.
size_t& Built() {
    static size_t built = 0;
    return built;
}

// Exactly 100000 objects pass and one more fails. The total covers nested reads too and goes back
// to 0 when the next outermost read begins.
void Count(size_t objects, const std::string& where) {
    if ((Built() += objects) > kMaxObjects)
        Fail(where + ": more than " + std::to_string(kMaxObjects) + " objects");
}

// Counts the object itself and everything below it, because cloning a template copies the whole
// tree.
size_t TreeSize(const GameObject& o) {
    size_t n = 1;
    for (size_t i = 0; i < o.childCount(); ++i) n += TreeSize(*o.GetChild(i));
    return n;
}

// Marks one file as being read for as long as it lives. The destructor undoes the marks when a
// read ends by exception too, which keeps the shared depth and stack right for the next read.
class Nest {
  public:
    explicit Nest(std::optional<std::string> templatePath) : template_(templatePath.has_value()) {
        // Only the outermost read sees a depth of 0 and restarts the count; a nested one adds to
        // its user's total.
        if (ReadDepth()++ == 0) Built() = 0;
        if (template_) TemplateStack().push_back(std::move(*templatePath));
    }
    ~Nest() {
        --ReadDepth();
        if (template_) TemplateStack().pop_back();
    }
    Nest(const Nest&) = delete;
    Nest& operator=(const Nest&) = delete;

  private:
    // Whether a path was pushed, so that a scene's read does not pop a template's entry.
    bool template_;
};

// Works on the raw text, before any recursive reader sees it. It counts brackets outside strings
// and leaves it to the parser to judge whether they match.
void CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped: in "a\"[" the inner quote does not end
            // the string, so the bracket is not counted.
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // 128 open brackets pass, the 129th fails.
            if (++depth > kMaxNesting)
                Fail("nested deeper than " + std::to_string(kMaxNesting) + " levels");
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
}

enum class FileKind { scene, templateFile };

// nlohmann's messages start with "[json.exception.parse_error.101] ".
std::string JsonMessage(const Json::exception& e) {
    std::string text = e.what();
    if (auto close = text.find("] "); !text.empty() && text[0] == '[' && close != text.npos)
        text.erase(0, close + 2);
    return text;
}

// Builds the document while noting the first key given twice in one object and counting the
// objects (elements of "objects" and "children"), so that a file of too many is refused at the
// first one past the bound, before the rest is read. nlohmann's parser with a callback would do
// the key check but scans the enclosing array after every object it ends: quadratic in a long one.
class Reader {
  public:
    using Sax = nlohmann::detail::json_sax_dom_parser<Json>;
    // The kind matters for counting: the outermost object of a template file is a game object,
    // that of a scene file only holds the list.
    Reader(Json& doc, FileKind kind) : dom_(doc), templateFile_(kind == FileKind::templateFile) {}
    const std::optional<std::string>& duplicate() const { return duplicate_; }

    // Plain values go straight to `dom_`, which builds the document; keys and brackets also update
    // `open_`.
    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(Json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(Json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(Json::number_float_t v, const std::string& s) {
        return dom_.number_float(v, s);
    }
    bool string(std::string& v) { return dom_.string(v); }
    bool binary(Json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) {
        // Must come before the push: it judges by what encloses the new object, which is still the
        // last entry of `open_`.
        CountObject();
        open_.push_back({Frame::object, {}, {}});
        return dom_.start_object(n);
    }
    bool key(std::string& k) {
        Frame& f = open_.back();
        // Only the first repeated key is kept. Parsing goes on, and Parse reports the key
        // afterwards.
        if (!duplicate_ && !f.keys.insert(k).second) duplicate_ = k;
        f.key = k;
        return dom_.key(k);
    }
    bool end_object() {
        open_.pop_back();
        return dom_.end_object();
    }
    bool start_array(std::size_t n) {
        // An array takes over the key it stands under, so the objects in it can be told apart:
        // those of "children" count, those of "components" do not.
        std::string held = open_.empty() ? std::string() : open_.back().key;
        open_.push_back({Frame::array, std::move(held), {}});
        return dom_.start_array(n);
    }
    bool end_array() {
        open_.pop_back();
        return dom_.end_array();
    }
    template <class Exception>
    bool parse_error(std::size_t at, const std::string& token, const Exception& e) {
        // `dom_` has exceptions on by default, so this throws and Parse catches it.
        return dom_.parse_error(at, token, e);
    }

  private:
    struct Frame {
        enum Kind { object, array } kind;
        std::string key;  // of an object: its last key; of an array: the key it is the value of
        std::set<std::string> keys;
    };
    void CountObject() {
        bool sceneObject =
            open_.empty() ? templateFile_
                          : open_.back().kind == Frame::array &&
                                (open_.back().key == "objects" || open_.back().key == "children");
        // Fails in the middle of parsing, so the rest of an oversized file is not built in memory.
        if (sceneObject && ++objects_ > kMaxObjects)
            Fail("more than " + std::to_string(kMaxObjects) + " objects");
    }

    Sax dom_;
    bool templateFile_;
    std::vector<Frame> open_;
    std::optional<std::string> duplicate_;
    size_t objects_ = 0;
};

// Strict JSON, and a key given twice in one object is an error rather than a silent overwrite.
Json Parse(const std::string& text, FileKind kind) {
    CheckNesting(text);
    Json doc;
    Reader reader(doc, kind);
    try {
        Json::sax_parse(text, &reader);
    } catch (const Json::exception& e) {
        Fail("bad JSON: " + JsonMessage(e));
    }
    // Looked at after the parse, so a syntax error is reported ahead of a repeated key.
    if (const auto& duplicate = reader.duplicate())
        Fail("key " + Quoted(*duplicate) + " given twice in one object" +
             (*duplicate == "type" ? " (an Image's kind is written \"imageType\")" : ""));
    return doc;
}

std::unique_ptr<GameObject> ReadObject(const Json& j, const std::string& parent,
                                       const std::string& slot);

}  // namespace

namespace scene_file_detail {

// Returns the cached original, which the caller must clone and not change. The path carries no
// extension.
GameObject* NestedTemplate(const std::string& path, const std::string& where) {
    if (!Resources::IsSafePath(path))
        Fail(where + ": template path " + Quoted(path) +
             " refused (must stay inside the assets folder)");
    const auto& stack = TemplateStack();
    // The stack holds templates still being read, not finished ones: A using B using A is refused,
    // while one file may use B twice side by side.
    if (std::find(stack.begin(), stack.end(), path) != stack.end())
        Fail(where + ": template " + Quoted(path) + " contains itself");
    if (stack.size() >= kMaxTemplateNesting)
        Fail(where + ": templates nested deeper than " + std::to_string(kMaxTemplateNesting));
    // Emptied first, so that a text found after the load belongs to this template and not to an
    // earlier failure.
    HandedUp().clear();
    GameObject* t = Resources::LoadTemplate(path);
    if (!t) Fail(where + ": " + (HandedUp().empty() ? "no template " + Quoted(path) : HandedUp()));
    return t;
}

}  // namespace scene_file_detail

namespace {

// Serves both the check for unknown keys and the suggestions. A new key needs an entry here and
// its reading in ReadObject.
const std::vector<std::string> kObjectKeys{"name",       "active",   "position", "scale",
                                           "components", "children", "template"};

bool IsObjectKey(const std::string& key) {
    return std::find(kObjectKeys.begin(), kObjectKeys.end(), key) != kObjectKeys.end();
}

// "enabled" is in no spec's fields, yet ReadComponent accepts it on each component, so it is
// offered as a suggestion too.
std::vector<std::string> FieldNames(const ComponentSpec& spec) {
    std::vector<std::string> names{"enabled"};
    for (const FieldSpec& f : spec.fields) names.push_back(f.name);
    return names;
}

void ReadComponent(GameObject& o, const Json& c, const std::string& where, size_t index,
                   bool instanceRoot) {
    std::string slot = where + ": components[" + std::to_string(index) + "]";
    if (!c.is_object()) Fail(slot + ": expected a component object, got " + Describe(c));
    auto type = c.find("type");
    if (type == c.end() || !type->is_string())
        Fail(slot + ": a component needs its \"type\" (a component name)");
    const std::string& name = type->get_ref<const std::string&>();
    const ComponentSpec* spec = SceneRegistry::Find(name);
    if (!spec)
        Fail(where + ": unknown component " + Quoted(name) + Suggest(name, SceneRegistry::Names()));
    // All values are read and checked before the component is looked up or added, so a bad field
    // leaves the object as it was.
    std::vector<std::pair<const FieldSpec*, FieldValue>> values;
    std::optional<bool> enabled;
    for (const auto& [key, v] : c.items()) {
        std::string at = where + ": " + name + "." + key;
        if (key == "type") continue;
        if (key == "enabled") {
            if (!v.is_boolean()) Fail(at + ": expected true or false, got " + Describe(v));
            enabled = v.get<bool>();
            continue;
        }
        const FieldSpec* field = spec->FindField(key);
        if (!field) Fail(at + ": unknown field" + Suggest(key, FieldNames(*spec)));
        values.emplace_back(field, ReadValue(*field, v, at));
    }
    // A template's root already carrying the type takes the fields instead of a second copy.
    Component* component = instanceRoot ? spec->find(o) : nullptr;
    if (!component) component = &spec->add(o);
    // Fields are set in the order of the spec, not of the file, so the result does not hang on how
    // a file orders its keys.
    for (const FieldSpec& field : spec->fields)
        for (const auto& [f, value] : values)
            if (f == &field) field.set(*component, value);
    // Comes last, when the component already has its fields. Without the key, a component taken
    // over from a template keeps its state.
    if (enabled) component->SetEnabled(*enabled);
}

// Three cases: a template alone gives a clone with the template's name, a name alone gives a new
// object, and both give a renamed clone.
std::unique_ptr<GameObject> StartObject(const Json& j, const std::string& slot) {
    std::unique_ptr<GameObject> o;
    if (auto t = j.find("template"); t != j.end()) {
        if (!t->is_string())
            Fail(slot + ": template: expected a template path, got " + Describe(*t));
        GameObject* original = scene_file_detail::NestedTemplate(t->get<std::string>(), slot);
        // Counted before cloning, so a tree that would pass the bound is not copied first.
        Count(TreeSize(*original), slot);
        o = original->CloneTree();
    }
    auto name = j.find("name");
    if (name == j.end()) {
        if (!o) Fail(slot + ": an object needs a \"name\" (or a \"template\")");
        return o;
    }
    // "/" is refused because object paths in messages are joined with it.
    if (!name->is_string() || name->get_ref<const std::string&>().empty() ||
        name->get_ref<const std::string&>().find('/') != std::string::npos)
        Fail(slot + ": name: expected a name without \"/\", got " + Describe(*name));
    if (!o) {
        Count(1, slot);
        o = std::make_unique<GameObject>();
    }
    o->SetName(name->get<std::string>());
    return o;
}

std::unique_ptr<GameObject> ReadObject(const Json& j, const std::string& parent,
                                       const std::string& place) {
    if (!j.is_object()) Fail(place + ": expected an object, got " + Describe(j));
    // Messages name the object by its path as soon as its name is known.
    std::string slot = place;
    // For example, "Menu: children[0]" turns into "Menu/Title" when the object is named Title.
    if (auto n = j.find("name"); n != j.end() && n->is_string())
        slot = parent.empty() ? n->get<std::string>() : parent + "/" + n->get<std::string>();
    // A misspelt key fails before anything is built, instead of being silently ignored.
    for (const auto& [key, v] : j.items())
        if (!IsObjectKey(key))
            Fail(slot + ": unknown key " + Quoted(key) + Suggest(key, kObjectKeys));
    bool instance = j.contains("template");
    std::unique_ptr<GameObject> o = StartObject(j, slot);
    // Taken from the built object, since an instance without a "name" has the name of its
    // template.
    std::string path = parent.empty() ? o->name() : parent + "/" + o->name();
    if (auto v = j.find("active"); v != j.end()) {
        if (!v->is_boolean()) Fail(path + ": active: expected true or false, got " + Describe(*v));
        o->SetActive(v->get<bool>());
    }
    // A key that is not given leaves the template's value in place, or a new object's default.
    if (auto v = j.find("position"); v != j.end())
        o->SetLocalPosition(ReadVector3(*v, path + ": position"));
    if (auto v = j.find("scale"); v != j.end()) o->SetLocalScale(ReadScale(*v, path + ": scale"));
    if (auto v = j.find("children"); v != j.end()) {
        if (!v->is_array()) Fail(path + ": children: expected an array, got " + Describe(*v));
        // On an instance these are added to the children the clone brought along and do not
        // replace them.
        for (size_t i = 0; i < v->size(); ++i)
            o->AddChild(ReadObject((*v)[i], path, path + ": children[" + std::to_string(i) + "]"));
    }
    if (auto v = j.find("components"); v != j.end()) {
        if (!v->is_array()) Fail(path + ": components: expected an array, got " + Describe(*v));
        // `instance` covers just this object. Children are read by their own call, with their own
        // flag.
        for (size_t i = 0; i < v->size(); ++i) ReadComponent(*o, (*v)[i], path, i, instance);
    }
    return o;
}

// Holds either roots or an error: ReadFile clears the roots whenever it sets the text.
struct Outcome {
    std::vector<std::unique_ptr<GameObject>> roots;
    std::string error;  // the whole line
    // Lets ReadTemplate give a warning, not an error, for a template that is not there.
    bool missing = false;
};

bool Holds(const GameObject& o, const ComponentSpec& spec) {
    if (spec.find(o)) return true;
    for (size_t i = 0; i < o.childCount(); ++i)
        if (Holds(*o.GetChild(i), spec)) return true;
    return false;
}

// A need is met by a component anywhere in the trees. A name the registry does not know counts as
// unmet.
void CheckNeeds(const std::vector<std::unique_ptr<GameObject>>& roots,
                const std::vector<std::string>& needs) {
    for (const std::string& name : needs) {
        const ComponentSpec* spec = SceneRegistry::Find(name);
        bool held = spec && std::any_of(roots.begin(), roots.end(),
                                        [&](const auto& root) { return Holds(*root, *spec); });
        if (!held) Fail("no " + name + " component (the scene cannot run without one)");
    }
}

std::vector<std::unique_ptr<GameObject>> ReadDocument(FileKind kind, const Json& doc) {
    std::vector<std::unique_ptr<GameObject>> roots;
    // A template file is one object at its top level, while a scene file wraps its objects in a
    // list.
    if (kind == FileKind::templateFile) {
        roots.push_back(ReadObject(doc, "", "root"));
        return roots;
    }
    if (!doc.is_object()) Fail("expected { \"objects\": [...] }, got " + Describe(doc));
    for (const auto& [key, v] : doc.items())
        if (key != "objects") Fail("unknown key " + Quoted(key));
    auto objects = doc.find("objects");
    if (objects == doc.end() || !objects->is_array())
        Fail("expected { \"objects\": [...] } with an array of objects");
    for (size_t i = 0; i < objects->size(); ++i)
        roots.push_back(ReadObject((*objects)[i], "", "objects[" + std::to_string(i) + "]"));
    return roots;
}

Outcome ReadFile(FileKind kind, std::string_view path, const std::vector<std::string>& needs = {}) {
    bool scene = kind == FileKind::scene;
    std::string label = (scene ? "scene file " : "template file ") + std::string(path);
    Outcome out;
    // Made before the try block, so the depth and the stack hold for the whole read, and are
    // undone on each way out.
    Nest nest(scene ? std::nullopt : std::optional<std::string>(path));
    try {
        if (!Resources::IsSafePath(path)) Fail("path refused (must stay inside the assets folder)");
        // (UTF-8, which a path made from bytes means on our systems; u8path is deprecated.)
        fs::path file =
            Resources::Root() / fs::path(std::string(path) + (scene ? ".scene" : ".prefab"));
        // Watched even while missing or broken, so that mending it reloads the scene.
        scene_file_watch::Note(file);
        std::optional<std::string> text = Resources::ReadFileText(file);
        if (!text) {
            std::string wrong = Resources::FileProblem(file);
            // These words must match what Resources::FileProblem returns for a missing file.
            out.missing = wrong == "no such file";
            // An empty text means the file is a regular one but was not read, for instance because
            // it is over 16 MiB, which ReadFileText has logged.
            Fail(wrong.empty() ? "cannot be read as a file (see the error above, if any)" : wrong);
        }
        out.roots = ReadDocument(kind, Parse(*text, kind));
        CheckNeeds(out.roots, needs);
    } catch (const Problem& p) {
        // CheckNeeds can fail after the trees are built, so they are dropped here.
        out.roots.clear();
        // A missing template gets no label, because NestedTemplate puts the place of use in front
        // of this text.
        out.error = out.missing && !scene ? "no template " + Quoted(path) : label + ": " + p.text;
    } catch (const std::exception& e) {  // a reader fault must not take the game down
        out.roots.clear();
        out.error = label + ": " + e.what();
    }
    return out;
}

}  // namespace

namespace scene_file {

// After an error the list is empty and the reason is logged, so no part of a broken scene is
// built.
std::vector<std::unique_ptr<GameObject>> ReadScene(std::string_view path,
                                                   const std::vector<std::string>& needs) {
    Outcome out = ReadFile(FileKind::scene, path, needs);
    if (!out.error.empty()) Debug::LogError(out.error);
    return std::move(out.roots);
}

std::unique_ptr<GameObject> ReadTemplate(std::string_view path) {
    bool nested = ReadDepth() > 0;
    Outcome out = ReadFile(FileKind::templateFile, path);
    // Without an error a template file has given exactly one root.
    if (out.error.empty()) return std::move(out.roots.front());
    // Handed up and not logged, so that one mistake makes one line, naming the place in the file
    // that uses the template.
    if (nested)
        HandedUp() = out.error;
    else if (out.missing)
        Debug::LogWarning("missing template: " + std::string(path));
    else
        Debug::LogError(out.error);
    return nullptr;
}

}  // namespace scene_file

// The builder holds its own copies of the path and the needs, so it can run after the arguments
// are gone, and more than once.
Engine::SceneBuilder SceneFile(std::string path, std::vector<std::string> needs) {
    return [path, needs](World& world) {
        bool dev = Application::isDevelopment();
        if (dev) {
            // Templates are read afresh, so that a changed one shows in this load.
            Resources::ForgetTemplates();
            // Must come before the read, during which ReadFile notes each file to watch.
            // Forgetting the templates serves this too: a cached one would not be read, and so not
            // noted.
            scene_file_watch::Begin(path);
        }
        for (auto& root : scene_file::ReadScene(path, needs)) world.Adopt(std::move(root));
        if (dev) scene_file_watch::Attach(world);
    };
}
