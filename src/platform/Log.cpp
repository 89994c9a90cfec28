/*
 * Writes log lines to stderr with a level prefix and lets a LogCapture record them. The newest
 * capture receives the lines through `g_capture` and decides whether they are echoed too. When it
 * ends, the one before takes over, so captures must end in reverse order of creation.
 */
#include "platform/Log.h"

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
}  // namespace

void Debug::Log(std::string_view text) { Write(LogLevel::info, text); }
void Debug::LogWarning(std::string_view text) { Write(LogLevel::warning, text); }
void Debug::LogError(std::string_view text) { Write(LogLevel::error, text); }

void Debug::Write(LogLevel level, std::string_view text) {
    bool echo = true;
    if (g_capture) {
        // Only the newest capture records; an outer one gets nothing while an inner one lives.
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

// Counts records, not occurrences: a line holding the needle twice adds one, and an empty needle
// matches every record.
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
