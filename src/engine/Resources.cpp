/*
 * Finds files under one root folder, turns them into resource objects and hands out plain pointers
 * to them. The typed loaders give LoadFromFile a reader; it looks in the cache, then for the file,
 * and stores the filled object under a key of kind and path. Load tries groups of extensions in
 * turn and passes the path to the loader that fits. All of this shares one Store, which also
 * remembers why paths failed. Apart from the cache, a walk over scene and template JSON gathers
 * picture names, and DecodeAhead passes picture files to a decoder when one is set.
 */
#include "engine/Resources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/PlatformServices.h"
#include "engine/PrefsFiles.h"
#include "engine/SceneFile.h"

namespace fs = std::filesystem;

namespace {

// The maps compare with std::less<>, so a string_view can be looked up without building a string
// first.
struct Store {
    fs::path root;
    // Keyed "kind:path", as in "sprite:Animal/wuzei", so one picture can be held both as a sprite
    // and as a texture.
    std::map<std::string, std::unique_ptr<Resource>, std::less<>> cache;
    // Keyed by the bare path. This map owns the objects; a Template in `cache` merely points at
    // one.
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
    // Cleared entries stay alive: callers keep plain pointers to resources for the whole run.
    std::vector<std::unique_ptr<Resource>> retired;
    // A retired Template still points at its object, so that object has to stay alive as well.
    std::vector<std::unique_ptr<GameObject>> retiredTemplates;
    // Why each path that failed to load did, so that a resource used on every frame or by every
    // tile is reported once, not on every use; forgotten when the path loads.
    std::map<std::string, std::string, std::less<>> failures;
};

// The store is built on first use, and the root is settled then: TT_ASSETS from the environment
// wins over the compiled-in TT_ASSETS_DIR. After that only SetRoot changes it.
Store& S() {
    static Store store = [] {
        Store s;
        const char* env = std::getenv("TT_ASSETS");
        s.root = env ? fs::path(env) : fs::path(TT_ASSETS_DIR);
        return s;
    }();
    return store;
}

std::string LastSegment(std::string_view path) {
    auto slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// Returning nullptr_t lets a loader write `return Refuse(path)` whatever its pointer type. This
// logs on each call, unlike Failed.
std::nullptr_t Refuse(std::string_view path) {
    Debug::LogError("resource path refused (must stay inside the assets folder): " +
                    std::string(path));
    return nullptr;
}

// Compared by its words: Find passes over it, Failed chooses a warning by it, and ReadFile in
// SceneFile.cpp tests for the same text. Change the wording in both files together.
constexpr std::string_view kNoSuchFile = "no such file";

// The file of `path` with the first of `extensions` that is a regular file. When none is but one
// of them is something else (a directory, a FIFO), `problem` says so.
std::optional<fs::path> Find(std::string_view path, std::initializer_list<const char*> extensions,
                             std::string* problem = nullptr) {
    if (!Resources::IsSafePath(path)) {
        Refuse(path);
        return std::nullopt;
    }
    // The order of the extensions is their precedence: with {".ogg", ".wav"} and both files there,
    // the .ogg is taken.
    for (const char* ext : extensions) {
        // Resource paths are UTF-8, which a path made from bytes means on our systems.
        fs::path file = S().root / fs::path(std::string(path) + ext);
        std::string wrong = Resources::FileProblem(file);
        if (wrong.empty()) return file;
        // The first real problem is kept and not overwritten, so Load can pass one string through
        // several searches.
        if (problem && problem->empty() && wrong != kNoSuchFile)
            *problem = std::string(path) + ext + ": " + wrong;
    }
    return std::nullopt;
}

// Width and height from the IHDR chunk, so sizes are known without decoding the picture.
bool ReadPngSize(const fs::path& file, int& width, int& height) {
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of chunk type,
    // then 4 each of width and height, hence the offsets 16 and 20 below.
    std::array<unsigned char, 24> head{};
    std::optional<FileBytes> read = Platform().files.Read(file, head.size());
    if (!read || read->bytes.size() < head.size()) return false;
    std::copy(read->bytes.begin(), read->bytes.end(), head.begin());
    static constexpr std::array<unsigned char, 8> signature{0x89, 'P',  'N',  'G',
                                                            '\r', '\n', 0x1a, '\n'};
    if (!std::equal(signature.begin(), signature.end(), head.begin())) return false;
    // Big-endian: the bytes 0, 0, 1, 0 give 256. A value with its top bit set comes out negative
    // and is refused by the check at the end.
    auto be32 = [&](int at) {
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// The nine-slice border of a picture of `width` x `height` pixels from its sidecar, when it has
// one; a broken sidecar, or one whose border does not fit in the picture, is reported and the
// picture drawn unsliced.
void ReadBorder(const fs::path& picture, int width, int height, Sprite::Border& border) {
    fs::path sidecar = picture;
    // Appended, not put in place of the extension: "wuzei.png" has the sidecar "wuzei.png.json".
    sidecar += ".json";
    // Having no sidecar is the usual case, so it is not reported and the border stays zero.
    if (Platform().files.Status(sidecar, Links::follow).kind != PathKind::regular) return;
    std::optional<std::string> text = Resources::ReadFileText(sidecar);
    // With exceptions off, bad JSON gives a discarded value. That is not an object, so it ends in
    // the error below like a border of the wrong shape.
    auto json = nlohmann::json::parse(text.value_or(""), nullptr, false);
    const auto* b = json.is_object() && json.contains("border") ? &json["border"] : nullptr;
    if (!b || !b->is_array() || b->size() != 4 ||
        !std::all_of(b->begin(), b->end(), [](const auto& v) { return v.is_number(); })) {
        Debug::LogError("sprite border " + sidecar.string() +
                        ": expected {\"border\": [left, bottom, right, top]}");
        return;
    }
    // Checked as doubles: a value beyond a float's range must not be converted.
    auto at = [&](size_t i) { return std::max(0.0, (*b)[i].get<double>()); };
    // Negative entries count as 0: [-3, 0, 4, 0] becomes 0, 0, 4, 0.
    const double left = at(0), bottom = at(1), right = at(2), top = at(3);
    // Opposite edges may meet but not overlap: on a picture 20 pixels wide, 12 + 8 fits and 12 + 9
    // is refused.
    if (!(left + right <= width && bottom + top <= height)) {
        Debug::LogError("sprite border " + sidecar.string() + ": " + b->dump() +
                        " does not fit in the picture of " + std::to_string(width) + " x " +
                        std::to_string(height) + " pixels");
        return;
    }
    border = {float(left), float(bottom), float(right), float(top)};
}

// Null means not loaded yet; the cast also gives null if the entry is of another type.
template <class T>
const T* Cached(std::string_view key) {
    auto it = S().cache.find(key);
    return it == S().cache.end() ? nullptr : dynamic_cast<const T*>(it->second.get());
}

// Storing over a held key would destroy an object that callers may still point to, so the loaders
// ask Cached first.
template <class T>
const T* Remember(std::string key, std::unique_ptr<T> res) {
    const T* raw = res.get();
    S().cache[std::move(key)] = std::move(res);
    return raw;
}

// Once forgotten, the same problem is logged again should the path fail later.
void Forgive(std::string_view path) {
    if (auto it = S().failures.find(path); it != S().failures.end()) S().failures.erase(it);
}

// Logs, once for each path and problem, that a resource could not be loaded: a plain warning when
// there is no file, an error when there is one that is wrong.
void Failed(std::string_view kind, std::string_view path, std::string problem) {
    if (problem.empty()) problem = kNoSuchFile;
    // try_emplace adds an empty text only for a new path. A different problem on a known path is
    // logged again. The key leaves out the kind, so a path missing both as sprite and as texture
    // gives one line.
    auto [it, fresh] = S().failures.try_emplace(std::string(path));
    if (!fresh && it->second == problem) return;
    it->second = problem;
    if (problem == kNoSuchFile)
        Debug::LogWarning("missing " + std::string(kind) + ": " + std::string(path));
    else
        Debug::LogError("cannot load " + std::string(kind) + " " + std::string(path) + ": " +
                        problem);
}

// Loads, once per path, a resource made from one file: `fill` reads the file into the new
// resource and answers whether it could.
template <class T, class Fill>
const T* LoadFromFile(std::string_view kind, std::string_view path,
                      std::initializer_list<const char*> extensions, Fill fill) {
    std::string key = std::string(kind) + ":" + std::string(path);
    // A hit returns before the disk is touched. Failed loads are not cached, so a file that is
    // added or mended later is found by the next call.
    if (auto* hit = Cached<T>(key)) return hit;
    std::string problem;
    auto file = Find(path, extensions, &problem);
    auto res = std::make_unique<T>();
    if (!file) {
        Failed(kind, path, problem);
        return nullptr;
    }
    if (!fill(*res, *file)) {
        Failed(kind, path, file->filename().string() + " is damaged or not a " + std::string(kind));
        return nullptr;
    }
    Forgive(path);
    // Set after `fill` has run, so a reader must take what it needs from the file path it is
    // given.
    res->name = LastSegment(path);
    res->path = std::string(path);
    return Remember(key, std::move(res));
}

// Keys it does not know, and colors without "#" or too short, are passed over and leave the
// material's defaults.
void ParseMaterialLine(Material& m, const std::string& key, const std::string& value) {
    if (key == "color" && value.size() >= 7 && value[0] == '#') {
        unsigned long rgba = std::strtoul(value.c_str() + 1, nullptr, 16);
        // Six digits get full opacity: "#FF8000" becomes 0xFF8000FF, which is red 1, green
        // 128/255, blue 0, alpha 1.
        if (value.size() == 7) rgba = rgba << 8 | 0xff;
        m.color = {((rgba >> 24) & 255) / 255.f, ((rgba >> 16) & 255) / 255.f,
                   ((rgba >> 8) & 255) / 255.f, (rgba & 255) / 255.f};
    } else if (key == "glow") {
        m.glow = std::strtof(value.c_str(), nullptr);
    } else if (key == "texture") {
        // Goes through the sprite cache. A picture that fails is reported there and leaves the
        // texture null, while the material itself still loads.
        m.texture = Resources::LoadSprite(value);
    }
}

// Also takes the carriage return off lines with Windows endings. The characters go to isspace as
// unsigned char because a negative value would be undefined there.
std::string Trim(std::string s) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
    s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
    return s;
}

}  // namespace

// The cache is emptied because its keys hold no root, so a path would otherwise still give the old
// root's file. Failures go too, so that they are reported afresh.
void Resources::SetRoot(fs::path root) {
    ClearCache();
    S().failures.clear();
    S().root = std::move(root);
}

const fs::path& Resources::Root() { return S().root; }

bool Resources::IsSafePath(std::string_view path) {
    // Backslash and colon are refused on every platform because Windows reads them as separator
    // and drive mark; a zero byte would end the name early in system calls.
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find(':') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    size_t start = 0;
    // `<=` gives a trailing slash one more pass: for "a/" the start reaches 2, the segment there
    // is empty and the path is refused. "a//b" and "a/../b" fail the same test.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        std::string_view seg =
            path.substr(start, end == std::string_view::npos ? path.npos : end - start);
        if (seg.empty() || seg == "." || seg == "..") return false;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

bool Resources::PngSize(const fs::path& file, int& width, int& height) {
    return ReadPngSize(file, width, height);
}

std::optional<std::string> Resources::ReadFileText(const fs::path& file) {
    std::optional<FileBytes> read = Platform().files.Read(file, kMaxTextBytes);
    if (!read) return std::nullopt;
    // Half a file would parse wrongly or lose data, so one that is too long gives nothing at all.
    // Other read failures are not logged here but left to the caller.
    if (read->cut) {
        Debug::LogError("file refused, larger than " + std::to_string(kMaxTextBytes >> 20) +
                        " MiB: " + file.string());
        return std::nullopt;
    }
    return std::move(read->bytes);
}

std::string Resources::FileProblem(const fs::path& file) {
    const FileStatus status = Platform().files.Status(file, Links::follow);
    if (status.kind == PathKind::missing) return std::string(kNoSuchFile);
    // The path itself is unusable (a name too long, a loop of links): say why.
    if (status.kind == PathKind::unusable) return "cannot be looked at: " + status.error;
    return prefs_files::NotARegularFile(file, status.kind);
}

// Also empty for a path that was not tried yet.
std::string Resources::Failure(std::string_view path) {
    auto it = S().failures.find(path);
    return it == S().failures.end() ? std::string() : it->second;
}

// With several of these files at one path, .json comes before .txt and .txt before .bytes.
const TextAsset* Resources::LoadText(std::string_view path) {
    return LoadFromFile<TextAsset>("text resource", path, {".json", ".txt", ".bytes"},
                                   [](TextAsset& res, const fs::path& f) {
                                       std::optional<std::string> text = ReadFileText(f);
                                       if (text) res.text = std::move(*text);
                                       return text.has_value();
                                   });
}

const Sprite* Resources::LoadSprite(std::string_view path) {
    return LoadFromFile<Sprite>("sprite", path, {".png"}, [](Sprite& res, const fs::path& f) {
        res.file = f;
        // The size has to be known first: ReadBorder checks the border against it.
        if (!ReadPngSize(f, res.pixelWidth, res.pixelHeight)) return false;
        ReadBorder(f, res.pixelWidth, res.pixelHeight, res.border);
        return true;
    });
}

const Texture* Resources::LoadTexture(std::string_view path) {
    return LoadFromFile<Texture>("texture", path, {".png"}, [](Texture& res, const fs::path& f) {
        res.file = f;
        return ReadPngSize(f, res.width, res.height);
    });
}

const AudioClip* Resources::LoadAudioClip(std::string_view path) {
    return LoadFromFile<AudioClip>("sound clip", path, {".ogg", ".wav"},
                                   [](AudioClip& res, const fs::path& f) {
                                       // The sound is not opened here; that the file exists is
                                       // enough for the load to succeed.
                                       res.file = f;
                                       return true;
                                   });
}

// A material is a small text file of "key = value" lines: color (#RRGGBB or #RRGGBBAA), glow,
// texture.
const Material* Resources::LoadMaterial(std::string_view path) {
    return LoadFromFile<Material>("material", path, {".mat"}, [](Material& res, const fs::path& f) {
        std::optional<std::string> text = ReadFileText(f);
        if (!text) return false;
        std::istringstream lines(*text);
        for (std::string line; std::getline(lines, line);) {
            auto eq = line.find('=');
            // The split is at the first "=", and "#" marks a comment only as the first character,
            // so "color = #FF8000" keeps its value.
            if (line.empty() || line[0] == '#' || eq == std::string::npos) continue;
            ParseMaterialLine(res, Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)));
        }
        return true;
    });
}

// Returns the one shared original that the store owns; scene reading clones it for each use.
// Failures are not stored, so the next call reads the file again.
GameObject* Resources::LoadTemplate(std::string_view path) {
    if (auto it = S().templates.find(path); it != S().templates.end()) return it->second.get();
    if (!IsSafePath(path)) return Refuse(path);
    // Reading may come back into this function for templates inside this one, so the map can grow
    // meanwhile; that is why the entry is looked up anew below.
    std::unique_ptr<GameObject> object = scene_file::ReadTemplate(path);
    if (!object) return nullptr;
    GameObject* raw = object.get();
    S().templates[std::string(path)] = std::move(object);
    return raw;
}

const Resource* Resources::Load(std::string_view path) {
    // Checked once here, as otherwise each Find below would log its own refusal.
    if (!IsSafePath(path)) return Refuse(path);
    std::string key = "template:" + std::string(path);
    if (auto* hit = Cached<Template>(key)) return hit;
    std::string problem;
    // The order of these searches decides between files of one name: "a.prefab" wins over
    // "a.json", and that over "a.png".
    if (Find(path, {".prefab"}, &problem)) {
        auto res = std::make_unique<Template>();
        res->name = LastSegment(path);
        res->path = std::string(path);
        res->object = LoadTemplate(path);
        // ReadTemplate has dealt with the reason already, so Failed is not called.
        if (!res->object) return nullptr;
        Forgive(path);
        return Remember(key, std::move(res));
    }
    if (Find(path, {".json", ".txt", ".bytes"}, &problem)) return LoadText(path);
    if (Find(path, {".png"}, &problem)) return LoadSprite(path);
    if (Find(path, {".ogg", ".wav"}, &problem)) return LoadAudioClip(path);
    if (Find(path, {".mat"}, &problem)) return LoadMaterial(path);
    Failed("resource", path, problem);
    return nullptr;
}

namespace {
// Empty until a platform sets it; a function's static is built on first use, whatever the order in
// which files are initialized.
std::function<void(const fs::path&)>& AheadDecoder() {
    static std::function<void(const fs::path&)> decode;
    return decode;
}
}  // namespace

void Resources::SetAheadDecoder(std::function<void(const fs::path&)> decode) {
    AheadDecoder() = std::move(decode);
}

bool Resources::DecodesAhead() { return bool(AheadDecoder()); }

void Resources::DecodeAhead(const std::vector<std::string>& spritePaths) {
    if (!AheadDecoder()) return;
    for (const std::string& path : spritePaths) {
        // Skipped without a log line, since the real load will report the path.
        if (!IsSafePath(path)) continue;
        fs::path file = S().root / fs::path(path + ".png");
        if (FileProblem(file).empty()) AheadDecoder()(file);
    }
}

namespace {
// Declared ahead because the two functions call each other: a walk that meets a template reads its
// file, and that file is walked in turn.
void CollectPictures(const nlohmann::json& node, std::vector<std::string>& out,
                     std::vector<std::string>& seenTemplates);

void CollectPicturesOfFile(const std::string& file, std::vector<std::string>& out,
                           std::vector<std::string>& seenTemplates) {
    if (!Resources::IsSafePath(file)) return;
    std::optional<std::string> text = Resources::ReadFileText(S().root / fs::path(file));
    if (!text) return;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (!json.is_discarded()) CollectPictures(json, out, seenTemplates);
}

// Goes by key names at whatever depth they stand and does not check that the file is a valid
// scene.
void CollectPictures(const nlohmann::json& node, std::vector<std::string>& out,
                     std::vector<std::string>& seenTemplates) {
    if (node.is_array())
        for (const auto& item : node) CollectPictures(item, out, seenTemplates);
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        if (!value.is_string()) {
            CollectPictures(value, out, seenTemplates);
            continue;
        }
        const std::string& name = value.get_ref<const std::string&>();
        if ((key == "sprite" || key == "texture") &&
            std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
        // Each template once: one named twice, or by itself, is read no further.
        if (key == "template" &&
            std::find(seenTemplates.begin(), seenTemplates.end(), name) == seenTemplates.end()) {
            // Noted before its file is read, so a template that names itself is found here and the
            // recursion ends.
            seenTemplates.push_back(name);
            CollectPicturesOfFile(name + ".prefab", out, seenTemplates);
        }
    }
}
}  // namespace

std::vector<std::string> Resources::PicturesNamedIn(std::string_view file) {
    std::vector<std::string> out, seenTemplates;
    CollectPicturesOfFile(std::string(file), out, seenTemplates);
    return out;
}

// The loops leave null pointers in the maps, so both must be emptied before the next lookup. The
// root and the failures stay.
void Resources::ClearCache() {
    for (auto& [key, res] : S().cache) S().retired.push_back(std::move(res));
    for (auto& [key, object] : S().templates) S().retiredTemplates.push_back(std::move(object));
    S().cache.clear();
    S().templates.clear();
}

void Resources::ForgetTemplates() {
    for (auto& [key, object] : S().templates) S().retiredTemplates.push_back(std::move(object));
    S().templates.clear();
    // The cached Template resources have to go as well, or Load would still hand out the old
    // objects. Sprites, sounds and the rest stay cached.
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        if (!it->first.starts_with("template:")) {
            ++it;
            continue;
        }
        // Moved out before the erase, which would otherwise destroy a resource that callers may
        // still hold.
        S().retired.push_back(std::move(it->second));
        it = S().cache.erase(it);
    }
}
