#include "data/ThemeType.h"

#include <array>
#include <string>

#include "engine/Log.h"

namespace {
constexpr std::array<std::string_view, kThemeCount> kNames{
    "Animal",   "National_Flag", "Fruit", "Sweetmeats", "Cosmetics",
    "Movement", "Outer_Space",   "Toy",   "Motorbike",  "Billiards",
};

// A name from a save or a table may hold any bytes and be megabytes long: the log shows its start
// and its length.
std::string Shown(std::string_view name) {
    constexpr std::size_t kShownBytes = 40;
    std::string out = Debug::Quote(name, kShownBytes);
    if (name.size() > kShownBytes) out += "...（共 " + std::to_string(name.size()) + " 字节）";
    return out;
}

}  // namespace

std::string_view ThemeTypeName(ThemeType theme) {
    int i = static_cast<int>(theme);
    return i >= 0 && i < kThemeCount ? kNames[i] : std::string_view();
}

std::optional<ThemeType> ParseThemeType(std::string_view name) {
    for (int i = 0; i < kThemeCount; ++i) {
        if (kNames[i] == name) return static_cast<ThemeType>(i);
    }
    return std::nullopt;
}

ThemeType ParseThemeTypeOrAnimal(std::string_view name, std::string_view what) {
    if (auto theme = ParseThemeType(name)) return *theme;
    Debug::LogError("无法识别的主题名 \"" + Shown(name) + "\"（" + std::string(what) +
                    "），改用 Animal");
    return ThemeType::Animal;
}
