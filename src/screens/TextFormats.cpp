#include "screens/TextFormats.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "data/Rounding.h"

namespace screens {

std::string ShortestFloat(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc{} ? std::string(buf, end) : std::string("0");
}

namespace {
// At most seven significant digits, trailing zeros dropped.
std::string SevenDigits(float value) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.7g", double(value));
    return buf;
}
}  // namespace

std::string GoldText(int gold) {
    if (gold > 10000) return SevenDigits(float(gold) / 10000.f) + "w";
    return std::to_string(gold);
}

std::string MinutesText(float seconds) {
    std::string digits = SevenDigits(seconds / 60.f);
    if (digits.find_first_of("eEn") != std::string::npos) {
        // Out of the plain range (not a real best time): one decimal of the plain value.
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.1f", double(seconds / 60.f));
        return buf;
    }
    if (digits.find('.') == std::string::npos) return digits;
    return RoundToTenths(digits);
}

}  // namespace screens
