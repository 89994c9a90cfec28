/*
 * Maps a theme to its lead picture by using the enum value as an index into a fixed table, then
 * loads that picture into the cover's "leadImage" child.
 */
#include "screens/ThemeLead.h"

#include <array>
#include <string_view>

#include "engine/ui/Ui.h"
#include "screens/PackPicture.h"
#include "screens/ScreenLookup.h"

namespace {
// In the order of ThemeType; the first of each theme's list in tools/kitgen/covers.py.
constexpr std::array<std::string_view, 10> kLead{"huli", "China", "strawberry", "caomeidangao",
                                                 "口红", "足球",  "火箭",       "布偶熊",
                                                 "one",  "eight"};
}  // namespace

namespace screens {

std::string LeadPicturePath(ThemeType theme) {
    // A value outside the table, such as 10, gives an empty path, and ShowThemeLead then clears
    // the sprite. Index 0 gives the theme's name followed by "/huli".
    size_t t = size_t(theme);
    std::string name(ThemeTypeName(theme));
    return t < kLead.size() ? name + "/" + std::string(kLead[t]) : std::string();
}

void ShowThemeLead(GameObject* cover, ThemeType theme, std::string_view owner) {
    auto* lead = cover ? FindWidget<Image>(cover, "leadImage", owner) : nullptr;
    if (!lead) return;
    std::string path = LeadPicturePath(theme);
    if (path.empty())
        lead->SetSprite(nullptr);
    else
        ShowThemePicture(lead, ThemeTypeName(theme), path);
}

}  // namespace screens
