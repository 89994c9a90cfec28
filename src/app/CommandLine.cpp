/*
 * Turns the arguments into a CommandLine, or into one message about the first thing it can't
 * accept. Plain switches are handled in the parsing loop itself, while options that take a value
 * are looked up in a table of setters, each of which checks its text, stores the result and
 * returns an error or an empty string. A check that involves two options waits until the loop is
 * done.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <functional>
#include <map>

namespace {

// Accepts the text only if the whole of it is a number that fits T: "12" gives 12, while "12x", "
// 12", an empty text or an overflowing value gives nullopt.
template <class T>
std::optional<T> Number(std::string_view text) {
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

using Setter =
    std::function<std::string(CommandLine&, std::string_view)>;  // returns an error or ""

// The table is built on the first call and shared afterwards. A new option with a value needs an
// entry here and a mention in Usage.
const std::map<std::string_view, Setter>& WithValue() {
    static const std::map<std::string_view, Setter> table{
        {"--seed",
         [](CommandLine& c, std::string_view v) -> std::string {
             // The type is unsigned, so "-1" is refused rather than wrapped round to a huge seed.
             c.seed = Number<uint64_t>(v);
             return c.seed ? "" : "--seed needs a whole number, not '" + std::string(v) + "'";
         }},
        {"--frames",
         [](CommandLine& c, std::string_view v) -> std::string {
             c.frames = Number<int>(v);
             if (c.frames && *c.frames > 0) return "";
             return "--frames needs a positive whole number, not '" + std::string(v) + "'";
         }},
        {"--autoplay",
         [](CommandLine& c, std::string_view v) -> std::string {
             // "1-12" gives 1 and 12, and a lone "5" means 5 to 5. "-3" is refused because nothing
             // stands before the dash, and "12-1" because the range runs backwards.
             auto dash = v.find('-');
             auto from = Number<int>(v.substr(0, dash));
             auto to = dash == std::string_view::npos ? from : Number<int>(v.substr(dash + 1));
             if (from && to && *from >= 1 && *to >= *from) {
                 c.autoplay = std::make_pair(*from, *to);
                 return "";
             }
             return "--autoplay needs levels FROM-TO (for example 1-12), not '" + std::string(v) +
                    "'";
         }},
        {"--pace",
         [](CommandLine& c, std::string_view v) -> std::string {
             float seconds = 0;
             auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), seconds);
             // Both ends are excluded. The comparisons also turn away "nan" and "inf", which
             // from_chars can read as floats.
             if (ec == std::errc() && end == v.data() + v.size() && seconds > 0 && seconds < 60) {
                 c.pace = seconds;
                 return "";
             }
             return "--pace needs seconds per pair between 0 and 60, not '" + std::string(v) + "'";
         }},
        {"--prefs",
         [](CommandLine& c, std::string_view v) {
             c.prefs = v;
             return std::string();
         }},
        {"--font",
         [](CommandLine& c, std::string_view v) {
             c.font = v;
             return std::string();
         }},
        {"--window",
         [](CommandLine& c, std::string_view v) -> std::string {
             auto x = v.find('x');
             // Without an "x" both halves stay empty and the value is refused; "540x1170" gives
             // 540 and 1170. The limits 64 and 8192 are themselves allowed.
             auto w = x == std::string_view::npos ? std::nullopt : Number<int>(v.substr(0, x));
             auto h = x == std::string_view::npos ? std::nullopt : Number<int>(v.substr(x + 1));
             if (w && h && *w >= 64 && *h >= 64 && *w <= 8192 && *h <= 8192) {
                 c.window = std::make_pair(*w, *h);
                 return "";
             }
             return "--window needs WIDTHxHEIGHT between 64 and 8192 (for example 540x1170), not "
                    "'" +
                    std::string(v) + "'";
         }},
        {"--screenshot",
         [](CommandLine& c, std::string_view v) {
             c.screenshot = v;
             return std::string();
         }},
    };
    return table;
}

}  // namespace

// Expects the arguments without the program's name, which would be reported as an unknown option.
// Check error before using options, because parsing stops at the first error and leaves what was
// stored until then. When an option is repeated, the last one wins.
ParsedCommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    ParsedCommandLine out;
    CommandLine& c = out.options;
    for (size_t i = 0; i < args.size(); ++i) {
        std::string_view a = args[i];
        if (a == "--headless") {
            c.headless = true;
        } else if (a == "--dev") {
            c.development = true;
        } else if (a == "--demo") {
            c.demo = true;
        } else if (a == "--frame-stats") {
            c.frameStats = true;
        } else if (a == "--help" || a == "-h") {
            c.help = true;
        } else if (auto it = WithValue().find(a); it != WithValue().end()) {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                out.error = std::string(a) + " needs a value";
                return out;
            }
            // The increment steps over the value, so the loop doesn't read it as an option.
            // Whatever follows is taken as the value, even if it starts with dashes.
            out.error = it->second(c, args[++i]);
            if (!out.error.empty()) return out;
        } else {
            out.error = "unknown option '" + std::string(a) + "'";
            return out;
        }
    }
    // Tested after the loop so that the order of the two options makes no difference.
    if (c.headless && !c.screenshot.empty())
        out.error = "--screenshot needs a window; drop --headless";
    return out;
}

std::string Usage(std::string_view program) {
    return "usage: " + std::string(program) +
           " [--autoplay FROM-TO] [--pace SECONDS] [--headless] [--demo] [--seed N] [--prefs PATH] "
           "[--font FILE] [--dev] [--frames N] [--screenshot PATH] [--frame-stats] "
           "[--window WxH]";
}
