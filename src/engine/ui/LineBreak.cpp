/*
 * Splits UTF-8 text into lines that fit a width measured by the caller. BreakLines cuts the text
 * at newlines and hands each paragraph to a Breaker, which decodes it into characters that
 * remember their byte ranges. Run then walks the legal break points, keeps the last one that fits,
 * and falls back to Cut when none does. Lines are sliced from the original bytes, so nothing is
 * encoded again.
 */
#include "engine/ui/LineBreak.h"

#include <algorithm>
#include <string_view>

namespace linebreak {

namespace {
constexpr std::u32string_view closing =
    U"！，。、；：？）」』》〉】〕〗〙〛｝］〞”’…‥—～·・ー々〻ゝゞヽヾ%％!,.:;?)]}"
    U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
constexpr std::u32string_view opening = U"（「『《〈【〔〖〘〚｛［〝“‘([{¥$£＄￥";
}  // namespace

bool IsClosing(char32_t c) { return closing.find(c) != std::u32string_view::npos; }
bool IsOpening(char32_t c) { return opening.find(c) != std::u32string_view::npos; }

// These ranges also take in punctuation such as 、 and the wide space U+3000, so CanBreakBefore has
// to rule those out before it asks this.
bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) ||    // radicals, CJK punctuation, kana, ideographs
           (c >= 0xAC00 && c <= 0xD7AF) ||    // hangul
           (c >= 0xF900 && c <= 0xFAFF) ||    // compatibility ideographs
           (c >= 0xFE30 && c <= 0xFE4F) ||    // compatibility forms
           (c >= 0xFF00 && c <= 0xFFEF) ||    // full-width forms
           (c >= 0x1F300 && c <= 0x1FAFF) ||  // pictographs break like ideographs
           (c >= 0x20000 && c <= 0x3FFFF);
}

}  // namespace linebreak

namespace {

using namespace linebreak;

struct Char {
    char32_t code;
    size_t begin, end;  // bytes
};

// A stray or cut-off byte becomes a character of its own, so the loop always advances and the
// ranges cover the whole text.
std::vector<Char> Decode(std::string_view s) {
    std::vector<Char> out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        // Keeps the payload bits of the lead byte. For E4 B8 AD, len is 3 and the mask 0x0F leaves
        // 4; the two following bytes add six bits each, giving 0x4E2D.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 63);
        out.push_back({c, i, i + len});
        i += len;
    }
    return out;
}

bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

// Whether a line may end between chars[k-1] and chars[k].
bool CanBreakBefore(const std::vector<Char>& chars, size_t k) {
    char32_t a = chars[k - 1].code, b = chars[k].code;
    if (IsSpace(b) || IsClosing(b)) return false;
    // A space before b allows a break even after opening punctuation, which is why this comes
    // before the IsOpening test.
    if (IsSpace(a)) return true;
    if (IsOpening(a)) return false;
    return IsIdeographic(a) || IsIdeographic(b);
}

class Breaker {
  public:
    Breaker(std::string_view text, float maxWidth, const TextWidth& width)
        : text_(text), chars_(Decode(text)), max_(maxWidth), width_(width) {}

    // With one unit per character and a width of 3, "aa bb" fits up to k = 3, fails at k = 5,
    // emits "aa", and goes on from "bb".
    void Run(std::vector<std::string>& out) {
        size_t start = 0, n = chars_.size(), fits = 0;  // fits: last legal end that fits
        size_t k = 1;
        while (start < n) {
            if (k < n && !CanBreakBefore(chars_, k)) {
                ++k;
                continue;
            }
            if (Width(start, k) <= max_) {
                fits = k;
                if (k == n) break;
                ++k;
                continue;
            }
            size_t end = fits > start ? fits : Cut(start, k);
            Emit(out, start, end);
            start = SkipSpaces(end);
            fits = start;
            // No legal break lies between the old fits and k, so the scan need not go back; k only
            // has to stay past start.
            k = std::max(start + 1, k);
            if (start >= n) return;  // the run that did not fit is measured again from here
        }
        if (start < n) Emit(out, start, n);
    }

  private:
    // Trailing spaces are trimmed here, so they count neither in the measured width nor in the
    // emitted line.
    std::string_view Slice(size_t from, size_t to) const {
        while (to > from && IsSpace(chars_[to - 1].code)) --to;
        if (to <= from) return {};
        return text_.substr(chars_[from].begin, chars_[to - 1].end - chars_[from].begin);
    }
    float Width(size_t from, size_t to) const { return width_(Slice(from, to)); }
    void Emit(std::vector<std::string>& out, size_t from, size_t to) const {
        out.emplace_back(Slice(from, to));
    }
    size_t SkipSpaces(size_t at) const {
        while (at < chars_.size() && IsSpace(chars_[at].code)) ++at;
        return at;
    }
    // No legal break fits: as many characters as fit, at least one.
    size_t Cut(size_t from, size_t to) const {
        size_t end = from + 1;
        while (end + 1 < to && Width(from, end + 1) <= max_) ++end;
        // Even a forced cut keeps closing punctuation off the next line's start.
        while (end > from + 1 && end < chars_.size() &&
               (IsClosing(chars_[end].code) || IsOpening(chars_[end - 1].code)))
            --end;
        return end;
    }

    std::string_view text_;
    std::vector<Char> chars_;
    float max_;
    // Held by reference, so the caller's function must outlive the Breaker.
    const TextWidth& width_;
};

}  // namespace

// The result has at least one line: empty text gives one empty line, and "a\n" gives "a" and an
// empty line.
std::vector<std::string> BreakLines(std::string_view text, float maxWidth, const TextWidth& width) {
    std::vector<std::string> lines;
    for (size_t from = 0;;) {
        size_t nl = text.find('\n', from);
        std::string_view para = text.substr(from, nl == std::string_view::npos ? nl : nl - from);
        if (maxWidth <= 0 || para.empty()) {
            lines.emplace_back(para);
        } else {
            size_t before = lines.size();
            Breaker(para, maxWidth, width).Run(lines);
            if (lines.size() == before) lines.emplace_back();  // a paragraph of spaces only
        }
        if (nl == std::string_view::npos) break;
        from = nl + 1;
    }
    return lines;
}
