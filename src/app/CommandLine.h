#pragma once
// The executable's options, parsed with an error message for anything it does not understand.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct CommandLine {
    bool headless = false;
    std::optional<uint64_t> seed;
    std::filesystem::path prefs;  // empty: the default location
    std::filesystem::path font;   // empty: $TT_FONT or the system's CJK font
    bool development = false;
    std::optional<int> frames;  // quit after this many frames
    std::filesystem::path screenshot;
    bool demo = false;                            // the engine's demo scene instead of the game
    std::optional<std::pair<int, int>> autoplay;  // levels FROM-TO for the automatic player
    std::optional<float> pace;                    // its seconds per pair
    bool frameStats = false;                      // print frame times at exit
    std::optional<std::pair<int, int>> window;    // WIDTH x HEIGHT of the window, in points
    bool help = false;
};

struct ParsedCommandLine {
    CommandLine options;
    std::string error;  // empty when the arguments were fine
};

ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args);
std::string Usage(std::string_view program);
