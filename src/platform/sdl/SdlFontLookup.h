#pragma once
// Finds the CJK font for UI text on this machine.
#include <filesystem>
#include <optional>

namespace sdl {

struct FontFile {
    std::filesystem::path file;
    int faceIndex = 0;  // collections (.ttc) hold several faces
};

// Noto Sans CJK SC, else WenQuanYi Micro Hei, else any font that covers Chinese.
std::optional<FontFile> FindChineseFont();

}  // namespace sdl
