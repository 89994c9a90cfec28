#pragma once
// Line breaking for labels: Chinese text breaks between any two characters, except that a line
// never starts with closing punctuation (！，。、》…) nor ends with opening punctuation (（「《…);
// Latin words stay whole and break at spaces. Pure: the caller supplies the width of a run.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TextWidth = std::function<float(std::string_view)>;

// The lines of `text` no wider than `maxWidth` where a legal break allows it (a run with no legal
// break wider than the box is cut between characters). "\n" always breaks. `maxWidth` <= 0 breaks
// at newlines only. Spaces at a break are dropped.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const TextWidth& width);

namespace linebreak {
bool IsClosing(char32_t c);  // may not start a line
bool IsOpening(char32_t c);  // may not end a line
bool IsIdeographic(char32_t c);
}  // namespace linebreak
