#pragma once
// Debug log at three levels. Lines go to stderr in the game; tests install a capture and read it.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { info, warning, error };

struct LogRecord {
    LogLevel level;
    std::string text;
};

class Debug {
  public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Outside text made fit for one log line: at most `maxBytes` bytes of it, cut on a character
    // boundary, with control bytes and bytes that are not UTF-8 written as \xNN. Every line is
    // also made valid UTF-8 when written, but only a quote knows to keep itself short and on one
    // line.
    static std::string Quote(std::string_view text, std::size_t maxBytes);
};

// While alive, records every log line (and still echoes to stderr unless told to be quiet).
class LogCapture {
  public:
    enum class Echo { on, off };
    explicit LogCapture(Echo echo = Echo::off);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogRecord>& records() const { return records_; }
    // Number of lines that contain `needle` (at `level`, or at any level when none is given).
    int Count(std::string_view needle) const;
    int Count(LogLevel level, std::string_view needle) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    void Clear() { records_.clear(); }

  private:
    friend class Debug;
    std::vector<LogRecord> records_;
    LogCapture* previous_;
    Echo echo_;
};
