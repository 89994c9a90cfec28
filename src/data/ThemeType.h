#pragma once
// The tile themes. The value names double as preference keys, level-table texts and resource
// folder names, so they are spelled exactly as stored.
#include <optional>
#include <string_view>

enum class ThemeType {
    Animal = 0,
    National_Flag = 1,
    Fruit = 2,
    Sweetmeats = 3,
    Cosmetics = 4,
    Movement = 5,
    Outer_Space = 6,
    Toy = 7,
    Motorbike = 8,
    Billiards = 9,
    length = 10,  // the number of themes, not a theme
};

constexpr int kThemeCount = static_cast<int>(ThemeType::length);

// "Animal" for ThemeType::Animal; "" for length or a value outside the themes.
std::string_view ThemeTypeName(ThemeType theme);

// The theme with exactly this name (case matters); nothing for "length", numbers or other text.
std::optional<ThemeType> ParseThemeType(std::string_view name);

// Like ParseThemeType, but an unknown name logs an error (naming `what`) and gives Animal.
ThemeType ParseThemeTypeOrAnimal(std::string_view name, std::string_view what);
