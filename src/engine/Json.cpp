#include "engine/Json.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/JsonDescribe.h"

namespace json_detail {

using nlohmann::json;

namespace {

constexpr std::size_t kShownBytes = 40;

// The longest start of `s` of at most `max` bytes that does not end inside a UTF-8 character.
std::string_view CutOnCharacter(std::string_view s, std::size_t max) {
    if (s.size() <= max) return s;
    std::size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
    return s.substr(0, n);
}

// Numbers, booleans and nulls only, and few: a vector such as [1] is worth showing whole.
bool FewPlainValues(const json& v) {
    if (v.size() > 8) return false;
    for (const json& e : v)
        if (e.is_structured() || e.is_string()) return false;
    return true;
}

// The parser's message with the text it last read cut to its end, where it went wrong: that text
// can be a whole megabyte string.
std::string ShortParseMessage(std::string_view what) {
    constexpr std::string_view kLastRead = "; last read: '";
    auto at = what.find(kLastRead);
    if (at == std::string_view::npos) return std::string(CutOnCharacter(what, 4 * kShownBytes));
    std::string_view token = what.substr(at + kLastRead.size());
    if (token.size() <= kShownBytes + 1) return std::string(what);
    std::size_t from = token.size() - kShownBytes;
    while (from < token.size() && (static_cast<unsigned char>(token[from]) & 0xC0) == 0x80) ++from;
    return std::string(what.substr(0, at + kLastRead.size())) + "..." +
           std::string(token.substr(from));
}

std::string Dump(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

}  // namespace

std::string Describe(const json& v) {
    std::string type = v.type_name();
    if (v.is_structured() && !FewPlainValues(v))
        return type + " of " + std::to_string(v.size()) + " elements";
    // A string is cut before it is dumped, so that a long one costs no more than a short one.
    bool cut = false;
    std::string shown;
    if (v.is_string()) {
        std::string_view text = v.get_ref<const std::string&>();
        cut = text.size() > kShownBytes;
        shown = Dump(json(std::string(CutOnCharacter(text, kShownBytes))));
    } else {
        shown = Dump(v);
    }
    if (cut || shown.size() > kShownBytes)
        shown = std::string(CutOnCharacter(shown, kShownBytes - 3)) + "...";
    return type + " " + shown;
}

struct RecordArray::Impl {
    json array;

    [[noreturn]] static void Fail(std::size_t index, std::string_view key,
                                  const std::string& what) {
        throw JsonError("record " + std::to_string(index) + ": key \"" + std::string(key) +
                        "\": " + what);
    }

    const json& Value(std::size_t index, std::string_view key) const {
        const json& record = array[index];
        auto it = record.find(key);
        if (it == record.end()) {
            throw JsonError("record " + std::to_string(index) + ": missing key \"" +
                            std::string(key) + "\"");
        }
        return *it;
    }
};

namespace {

// Tables are an array of flat records; anything nested this deep is refused while parsing, before
// the parser and the value's own recursion go deeper.
constexpr int kMaxDepth = 32;

// Where the parser is, so a failure inside a record names the record and its key.
struct ParsePlace {
    long record = -1;
    std::string key;

    std::string Name() const {
        if (record < 0) return {};
        std::string at = "record " + std::to_string(record) + ": ";
        return key.empty() ? at : at + "key \"" + key + "\": ";
    }
};

json Parse(std::string_view text) {
    ParsePlace place;
    auto watch = [&](int depth, json::parse_event_t event, json& parsed) {
        using E = json::parse_event_t;
        if ((event == E::object_start || event == E::array_start) && depth >= kMaxDepth)
            throw JsonError(place.Name() + "nesting deeper than " + std::to_string(kMaxDepth) +
                            " levels");
        if (depth == 1 &&
            (event == E::object_start || event == E::array_start || event == E::value)) {
            ++place.record;
            place.key.clear();
        }
        if (depth == 2 && event == E::key) place.key = parsed.get<std::string>();
        return true;
    };
    try {
        return json::parse(text.begin(), text.end(), watch);
    } catch (const json::parse_error& e) {
        throw JsonError("malformed JSON: " + ShortParseMessage(e.what()));
    } catch (const json::exception& e) {
        throw JsonError(place.Name() + e.what());
    }
}

}  // namespace

RecordArray::RecordArray(std::string_view text) : impl_(std::make_unique<Impl>()) {
    impl_->array = Parse(text);
    if (!impl_->array.is_array()) {
        throw JsonError("the top level is " + std::string(impl_->array.type_name()) +
                        ", expected an array of records");
    }
    for (std::size_t i = 0; i < impl_->array.size(); ++i) {
        if (!impl_->array[i].is_object()) {
            throw JsonError("record " + std::to_string(i) + ": expected an object, got " +
                            Describe(impl_->array[i]));
        }
    }
}

RecordArray::~RecordArray() = default;
RecordArray::RecordArray(RecordArray&&) noexcept = default;
RecordArray& RecordArray::operator=(RecordArray&&) noexcept = default;

std::size_t RecordArray::size() const { return impl_->array.size(); }

int RecordArray::ReadInt(std::size_t index, std::string_view key) const {
    const json& v = impl_->Value(index, key);
    // A number written with a fraction or an exponent is not an integer here, even when whole.
    if (v.is_number_integer()) {
        using limits = std::numeric_limits<int>;
        if (v.is_number_unsigned()) {
            auto u = v.get<std::uint64_t>();
            if (u <= static_cast<std::uint64_t>(limits::max())) return static_cast<int>(u);
        } else {
            auto s = v.get<std::int64_t>();
            if (s >= limits::min() && s <= limits::max()) return static_cast<int>(s);
        }
        Impl::Fail(index, key, "integer " + v.dump() + " is out of the 32-bit range");
    }
    Impl::Fail(index, key, "expected an integer, got " + Describe(v));
}

double RecordArray::ReadDouble(std::size_t index, std::string_view key) const {
    const json& v = impl_->Value(index, key);
    if (!v.is_number()) Impl::Fail(index, key, "expected a number, got " + Describe(v));
    return v.get<double>();
}

std::string RecordArray::ReadString(std::size_t index, std::string_view key) const {
    const json& v = impl_->Value(index, key);
    if (!v.is_string()) Impl::Fail(index, key, "expected a string, got " + Describe(v));
    return v.get<std::string>();
}

}  // namespace json_detail
