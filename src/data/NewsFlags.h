#pragma once
// The three badges of the start screen, persisted as 0 (set) or -1 (clear); absent is clear.
#include <string_view>

enum class NewsFlag { newRecord, newTheme, newModel };

class NewsFlags {
  public:
    static constexpr std::string_view newRecordStr = "新纪录";
    static constexpr std::string_view newThemeStr = "新主题";
    static constexpr std::string_view newModelStr = "新模式";

    static std::string_view Key(NewsFlag flag);
    // True only when the stored value is exactly 0.
    static bool Get(NewsFlag flag);
    static void Set(NewsFlag flag, bool value);
    // The same under any key, for a badge that a scene file names by its key.
    static bool Get(std::string_view key);
    static void Set(std::string_view key, bool value);
};
