/*
 * Turns JSON values from scene and template files into typed values for component fields.
 * ReadValue picks the reader by the field's kind, while ReadVector3 and ReadScale can also be
 * called directly. Each reader checks the type first, then size or range, and only then converts.
 * A bad value throws a Problem through Fail, so no half-read value is returned. The argument `at`
 * is carried through to begin each message with the place in the file.
 */
#include "engine/SceneFileValues.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"

using Json = nlohmann::json;

namespace scene_file_detail {

void Fail(std::string text) { throw Problem{std::move(text)}; }

// Keys and paths come from the file: a line break or a megabyte of one must not reach the log.
std::string Quoted(std::string_view s) {
    constexpr std::size_t kShownBytes = 80;
    // The dots are decided by the full length, not the shown part: 80 bytes are shown whole, 81
    // are cut to 80 and followed by "...".
    return '"' + Debug::Quote(s, kShownBytes) + (s.size() > kShownBytes ? "...\"" : "\"");
}

namespace {

// Edits (insert, delete, replace, case change counted as one) between two short names.
size_t Distance(std::string_view a, std::string_view b) {
    std::vector<size_t> row(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (size_t i = 1; i <= a.size(); ++i) {
        // The value up and to the left is overwritten as the row is filled, so it is saved here
        // and renewed from `up` after each column.
        size_t diagonal = row[0];
        row[0] = i;
        for (size_t j = 1; j <= b.size(); ++j) {
            size_t up = row[j];
            // The cast is needed because tolower is undefined for a negative char, which a byte of
            // UTF-8 text can be.
            bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                        std::tolower(static_cast<unsigned char>(b[j - 1]));
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (same ? 0 : 1)});
            diagonal = up;
        }
    }
    return row[b.size()];
}

}  // namespace

std::string Suggest(std::string_view name, const std::vector<std::string>& candidates) {
    const std::string* best = nullptr;
    // Allows one edit per three letters, at least 1 and at most 3; the +1 is there because the
    // test below is strict. For "sprit", 5 / 3 gives 1, so the start is 2 and only a distance of 0
    // or 1 passes. On a tie the earlier candidate stays.
    size_t bestDistance = std::max<size_t>(1, std::min<size_t>(3, name.size() / 3)) + 1;
    for (const std::string& c : candidates)
        if (size_t d = Distance(name, c); d < bestDistance) {
            best = &c;
            bestDistance = d;
        }
    return best ? " (did you mean " + Quoted(*best) + "?)" : "";
}

namespace {

[[noreturn]] void Wrong(const std::string& at, std::string_view expected, const Json& v) {
    Fail(at + ": expected " + std::string(expected) + ", got " + Describe(v));
}

std::vector<float> Numbers(const Json& v, size_t least, size_t most, const std::string& at,
                           std::string_view expected) {
    // The size is checked here once, so callers may index up to `least` without a test. An error
    // shows the whole array, not the one bad element.
    if (!v.is_array() || v.size() < least || v.size() > most) Wrong(at, expected, v);
    std::vector<float> out;
    for (const Json& n : v) {
        if (!n.is_number()) Wrong(at, expected, v);
        out.push_back(n.get<float>());
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

Color ReadColor(const Json& v, const std::string& at) {
    constexpr std::string_view expected = "a colour \"#rrggbb\" or \"#rrggbbaa\"";
    if (!v.is_string()) Wrong(at, expected, v);
    const std::string& s = v.get_ref<const std::string&>();
    // The length test comes first, so s[0] exists, and the odd length guarantees the loop below
    // full pairs of digits.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') Wrong(at, expected, v);
    // Alpha starts at 1 and stays so for the short form. "#ff8000" gives 255/255 = 1, 128/255 =
    // about 0.502, 0 and alpha 1.
    float channel[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) Wrong(at, expected, v);
        channel[k] = (hi * 16 + lo) / 255.f;
    }
    return {channel[0], channel[1], channel[2], channel[3]};
}

int ReadInt(const Json& v, const std::string& at) {
    // A number written with a fraction or exponent is refused even if it is whole, such as 3.0.
    if (!v.is_number_integer()) Wrong(at, "a whole number", v);
    // Unsigned values are compared as unsigned, since one above the int64 range would turn
    // negative if read as int64_t and could pass as a small number.
    if (v.is_number_unsigned()) {
        if (v.get<uint64_t>() > uint64_t(std::numeric_limits<int>::max()))
            Wrong(at, "a whole number in range", v);
        return int(v.get<uint64_t>());
    }
    int64_t n = v.get<int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
        Wrong(at, "a whole number in range", v);
    return int(n);
}

// A resource by path; null clears a reference that a template set.
template <class T>
FieldValue ReadResource(const Json& v, const std::string& at, std::string_view kind,
                        const T* (*load)(std::string_view)) {
    // The type is named so that the null is stored as a pointer to T and not as another
    // alternative of the value.
    if (v.is_null()) return FieldValue{std::in_place_type<const T*>, nullptr};
    if (!v.is_string()) Wrong(at, std::string("a ") + std::string(kind) + " path", v);
    const std::string& path = v.get_ref<const std::string&>();
    // Checked before load is called, so a refused path never reaches the loader.
    if (!Resources::IsSafePath(path))
        Fail(at + ": resource path " + Quoted(path) +
             " refused (must stay inside the assets folder)");
    const T* res = load(path);
    if (!res) Fail(at + ": no " + std::string(kind) + " " + Quoted(path));
    return FieldValue{std::in_place_type<const T*>, res};
}

std::string Figure(double v) {
    char text[32];
    // %g drops trailing zeros, so messages say "0.1" and "10000", not "0.100000".
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Checked before the value is narrowed, so that 1e300 is refused rather than made infinite.
void CheckRange(const FieldSpec& field, const Json& v, const std::string& at) {
    if (!field.range) return;
    const FieldRange& r = *field.range;
    // The caller must have made sure v is a number, as get<double> throws its own exception, not a
    // Problem, for other types.
    double n = v.get<double>();
    bool even = r.parity == Parity::any || std::fmod(n, 2) == 0;
    if (n >= r.least && n <= r.most && even) return;
    std::string kind = r.parity == Parity::even ? "an even " : "a ";
    kind += field.kind == FieldKind::integer ? "whole number" : "number";
    Wrong(at, kind + " from " + Figure(r.least) + " to " + Figure(r.most), v);
}

FieldValue ReadChoice(const FieldSpec& field, const Json& v, const std::string& at) {
    std::string names;
    // The names are gathered during the search, so when nothing matches the error already has the
    // full list. A match returns the int of the choice, not its name.
    for (const auto& [name, value] : field.choices) {
        if (v.is_string() && v.get_ref<const std::string&>() == name)
            return FieldValue{std::in_place_type<int>, value};
        names += (names.empty() ? "" : ", ") + Quoted(name);
    }
    Wrong(at, "one of " + names, v);
}

}  // namespace

Vector3 ReadVector3(const Json& v, const std::string& at) {
    auto n = Numbers(v, 2, 3, at, "[x, y] or [x, y, z]");
    // A missing z is 0 here but 1 in ReadScale, where 0 would flatten the object: the scale [2, 3]
    // becomes {2, 3, 1}.
    return {n[0], n[1], n.size() > 2 ? n[2] : 0};
}

Vector3 ReadScale(const Json& v, const std::string& at) {
    if (v.is_number()) {
        float s = v.get<float>();
        return {s, s, s};
    }
    auto n = Numbers(v, 2, 3, at, "a number, [x, y] or [x, y, z]");
    return {n[0], n[1], n.size() > 2 ? n[2] : 1};
}

FieldValue ReadValue(const FieldSpec& field, const Json& v, const std::string& at) {
    switch (field.kind) {
        case FieldKind::integer: {
            // ReadInt must run before CheckRange, as it is what proves that v is a number.
            int n = ReadInt(v, at);
            CheckRange(field, v, at);
            return FieldValue{std::in_place_type<int>, n};
        }
        case FieldKind::number:
            if (!v.is_number()) Wrong(at, "a number", v);
            CheckRange(field, v, at);
            return FieldValue{std::in_place_type<float>, v.get<float>()};
        case FieldKind::boolean:
            if (!v.is_boolean()) Wrong(at, "true or false", v);
            return FieldValue{std::in_place_type<bool>, v.get<bool>()};
        case FieldKind::text:
            if (!v.is_string()) Wrong(at, "a string", v);
            return FieldValue{std::in_place_type<std::string>, v.get<std::string>()};
        case FieldKind::color:
            return ReadColor(v, at);
        case FieldKind::vector2: {
            auto n = Numbers(v, 2, 2, at, "[x, y]");
            return Vector2{n[0], n[1]};
        }
        case FieldKind::vector3:
            return ReadVector3(v, at);
        case FieldKind::numbers4: {
            auto n = Numbers(v, 4, 4, at, "four numbers");
            return Numbers4{n[0], n[1], n[2], n[3]};
        }
        case FieldKind::sprite:
            return ReadResource<Sprite>(v, at, "sprite", &Resources::LoadSprite);
        case FieldKind::texture:
            return ReadResource<Texture>(v, at, "texture", &Resources::LoadTexture);
        case FieldKind::clip:
            return ReadResource<AudioClip>(v, at, "sound clip", &Resources::LoadAudioClip);
        case FieldKind::material:
            return ReadResource<Material>(v, at, "material", &Resources::LoadMaterial);
        case FieldKind::templateObject:
            // As with resources, null clears the reference; a string is handed to NestedTemplate
            // together with the place in the file.
            if (v.is_null()) return FieldValue{std::in_place_type<GameObject*>, nullptr};
            if (!v.is_string()) Wrong(at, "a template path", v);
            return FieldValue{std::in_place_type<GameObject*>,
                              NestedTemplate(v.get<std::string>(), at)};
        case FieldKind::choice:
            return ReadChoice(field, v, at);
    }
    // Reached only by a kind with no case above; a new FieldKind needs its own case or its fields
    // fail here.
    Fail(at + ": field of an unknown kind");
}

}  // namespace scene_file_detail
