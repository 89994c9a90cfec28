#include "engine/Log.h"

#include <cstdio>

namespace {
LogCapture* g_capture = nullptr;

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::info:
            return "[info] ";
        case LogLevel::warning:
            return "[warning] ";
        case LogLevel::error:
            return "[error] ";
    }
    return "";
}

// Length of the UTF-8 character starting at `s[i]`, or 0 when the bytes there are not one
// (stray continuation bytes, overlong forms, surrogates, values past U+10FFFF, a cut character).
std::size_t CharacterLength(std::string_view s, std::size_t i) {
    auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char c = at(i);
    if (c < 0x80) return 1;
    std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || i + n > s.size()) return 0;
    for (std::size_t k = 1; k < n; ++k)
        if ((at(i + k) & 0xC0) != 0x80) return 0;
    unsigned char second = at(i + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
        return 0;
    return n;
}

enum class Controls { keep, escape };

void AppendEscaped(std::string& out, unsigned char c) {
    constexpr char hex[] = "0123456789abcdef";
    out += {'\\', 'x', hex[c >> 4], hex[c & 15]};
}

// `text` with every byte that is not part of a UTF-8 character (and, when asked, every control
// byte) written as \xNN, stopping before the character that would pass `maxBytes` of input.
std::string Escaped(std::string_view text, Controls controls, std::size_t maxBytes) {
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t n = CharacterLength(text, i);
        std::size_t step = n == 0 ? 1 : n;
        if (i + step > maxBytes) break;
        auto c = static_cast<unsigned char>(text[i]);
        if (n == 0 || (controls == Controls::escape && (c < 0x20 || c == 0x7f)))
            AppendEscaped(out, c);
        else
            out.append(text.substr(i, n));
        i += step;
    }
    return out;
}

bool IsValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = CharacterLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::error, text); }

std::string Debug::Quote(std::string_view text, std::size_t maxBytes) {
    return Escaped(text, Controls::escape, maxBytes);
}

void Debug::Write(LogLevel level, std::string_view raw) {
    // Lines quote files, names and saves from outside: whatever their bytes, the log stays UTF-8.
    std::string mended;
    if (!IsValidUtf8(raw)) mended = Escaped(raw, Controls::keep, raw.size());
    std::string_view text = mended.empty() ? raw : std::string_view(mended);
    bool echo = true;
    if (g_capture) {
        g_capture->records_.push_back({level, std::string(text)});
        echo = g_capture->echo_ == LogCapture::Echo::on;
    }
    if (echo) {
        // Bytes are written as they are, so UTF-8 Chinese reaches the terminal intact.
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    }
}

LogCapture::LogCapture(Echo echo) : previous_(g_capture), echo_(echo) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = previous_; }

int LogCapture::Count(std::string_view needle) const {
    int n = 0;
    for (const auto& r : records_) n += r.text.find(needle) != std::string::npos;
    return n;
}

int LogCapture::Count(LogLevel level, std::string_view needle) const {
    int n = 0;
    for (const auto& r : records_)
        n += r.level == level && r.text.find(needle) != std::string::npos;
    return n;
}
