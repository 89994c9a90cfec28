#pragma once
// Number formats the screens share.
#include <string>

namespace screens {

// A float as the shortest text that reads back as the same single-precision value ("59.9", "100").
std::string ShortestFloat(float value);

// The gold balance: above 10000 in units of 10000 with a "w" (123456 gives "12.3456w"), otherwise
// the whole number.
std::string GoldText(int gold);

// Minutes of a best time for the level list: t / 60 to seven significant digits, then to one
// decimal place with halves away from zero, keeping a whole quotient whole (60 s gives "1", 60.6 s
// "1.0", 100 s "1.7").
std::string MinutesText(float seconds);

}  // namespace screens
