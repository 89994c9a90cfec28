#pragma once
// A theme's lead picture, one of its tile pictures drawn large over its cover, so that a cover
// (a calm wallpaper, made to sit behind a board) reads as its theme at a glance.
#include <string>
#include <string_view>

#include "data/ThemeType.h"
#include "engine/GameObject.h"

namespace screens {
// The lead picture's path: the picture the kit puts in the middle of the cover's bottom row.
std::string LeadPicturePath(ThemeType theme);
// Shows the lead picture in the Image child "leadImage" of `cover`; logs an error without one.
void ShowThemeLead(GameObject* cover, ThemeType theme, std::string_view owner);
}  // namespace screens
