/*
 * Rounds on decimal digits: the float overload prints its value, hands the text to the string
 * overload and parses the result back.
 */
#include "data/Rounding.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string RoundToTenths(const std::string& text) {
    size_t dot = text.find('.');
    if (dot == std::string::npos) return text + ".0";
    std::string whole = text.substr(0, dot);
    int tenth = dot + 1 < text.size() ? text[dot + 1] - '0' : 0;
    // Only the second fractional digit decides, so "0.949" gives "0.9".
    bool up = dot + 2 < text.size() && text[dot + 2] >= '5';
    if (up && ++tenth == 10) {
        tenth = 0;
        // Carry into the whole part.
        int i = int(whole.size()) - 1;
        for (; i >= 0 && whole[i] == '9'; --i) whole[i] = '0';
        // The loop stops at a digit below 9, at the sign or before the start. For "-9.96" it turns
        // the 9 into 0 and stops at the sign, and the 1 goes in after it: "-10".
        if (i >= 0 && whole[i] != '-')
            ++whole[i];
        else
            whole.insert(whole.begin() + (i + 1), '1');
    }
    return whole + "." + char('0' + tenth);
}

float RoundToTenths(float value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.7g", double(value));
    std::string printed = text;
    // The "n" catches both "inf" and "nan".
    if (printed.find_first_of("eEn") != std::string::npos) return std::round(value * 10) / 10;
    std::string rounded = RoundToTenths(printed);
    float result = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result;
}
