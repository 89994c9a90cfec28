#pragma once
// Packaged resources by path relative to the assets root ("Animal/wuzei", "Jsons/Level").
// File extensions are the loader's business. Loaded resources are cached and handed out as plain
// pointers that stay valid for the whole run, even across a clear of the cache.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

class GameObject;

class Resource {
  public:
    virtual ~Resource() = default;
    std::string name;  // last path segment
    std::string path;  // resource path as requested
};

class TextAsset : public Resource {
  public:
    std::string text;
};

// A picture. Its natural size in world units is its pixel size over pixelsPerUnit. A border (from
// the sidecar "<picture>.png.json", {"border": [left, bottom, right, top]} in pixels) marks the
// edges that keep their size when the picture is drawn nine-sliced.
class Sprite : public Resource {
  public:
    struct Border {
        float left = 0, bottom = 0, right = 0, top = 0;
    };
    Border border;
    std::filesystem::path file;
    int pixelWidth = 0;
    int pixelHeight = 0;
    float pixelsPerUnit = 100;
    Vector2 size() const { return {pixelWidth / pixelsPerUnit, pixelHeight / pixelsPerUnit}; }
};

class Texture : public Resource {
  public:
    std::filesystem::path file;
    int width = 0;
    int height = 0;
};

class AudioClip : public Resource {
  public:
    std::filesystem::path file;
};

// Drawing settings of lines and effects: a tint, an optional texture and a glow strength.
class Material : public Resource {
  public:
    Color color = Color::white();
    float glow = 0;
    const Sprite* texture = nullptr;
};

// A scene-object template ("Prefabs/whiteBgSprite"). The object lives outside every scene.
class Template : public Resource {
  public:
    GameObject* object = nullptr;
};

class Resources {
  public:
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // A resource path is relative and stays inside the root: no "..", no absolute path, no "\".
    static bool IsSafePath(std::string_view path);
    // The whole of a regular file, byte for byte; none when it is missing, cannot be read, or is
    // larger than kMaxTextBytes (logged as an error: no table, scene or sidecar comes near it).
    // A PNG's width and height from its header, without decoding it; false when it is none.
    static bool PngSize(const std::filesystem::path& file, int& width, int& height);
    // The most pixels a picture may have to be decoded (the largest the game ships has 2.7 M): a
    // small file can claim, and decompress to, gigabytes.
    static constexpr long kMaxPicturePixels = 4096L * 4096L;
    static constexpr std::size_t kMaxTextBytes = std::size_t(16) << 20;
    static std::optional<std::string> ReadFileText(const std::filesystem::path& file);
    // What keeps `file` from being read as a resource ("no such file", "a FIFO, not a regular
    // file"), found without opening it; "" for a regular file.
    static std::string FileProblem(const std::filesystem::path& file);
    // Why the last load of `path` failed, in the words of its log line; "" when it did not.
    static std::string Failure(std::string_view path);

    static const TextAsset* LoadText(std::string_view path);
    static const Sprite* LoadSprite(std::string_view path);
    static const Texture* LoadTexture(std::string_view path);
    static const AudioClip* LoadAudioClip(std::string_view path);
    static const Material* LoadMaterial(std::string_view path);
    // A template file, assets/<path>.prefab; none when it is missing or has an error (logged).
    static GameObject* LoadTemplate(std::string_view path);
    // Whatever resource stands at the path: a template, text, picture, sound or material.
    static const Resource* Load(std::string_view path);

    // Pictures (sprite paths) the next scene is likely to show, handed to the platform to decode
    // in the background where it can, so that its first frame need not. Nothing happens without a
    // decoder set, and a path that names no readable picture is left to its real load to report.
    static void DecodeAhead(const std::vector<std::string>& spritePaths);
    // The sprite paths a scene or template file ("Scenes/Start.scene") names, its templates'
    // included, hidden objects too: what to decode ahead of building it. A file that cannot be
    // read or parsed names none (its real load reports it).
    static std::vector<std::string> PicturesNamedIn(std::string_view file);
    // Set by a platform that decodes ahead: called with each picture's file. Empty to unset.
    static void SetAheadDecoder(std::function<void(const std::filesystem::path&)> decode);
    // Whether one is set: callers need not work out what to decode ahead when none is.
    static bool DecodesAhead();

    // Later loads read the files and build the templates afresh.
    static void ClearCache();
    // Later template loads read their files again (development mode's reload).
    static void ForgetTemplates();
};
