#pragma once
// Rounding to one decimal place: halves away from zero, on the decimal a number prints as.
#include <string>

// The decimal text "[-]digits[.fraction]" to one fractional digit: "25.05" gives "25.1", "-9.96"
// "-10.0", "7" "7.0".
std::string RoundToTenths(const std::string& text);

// A float read as the 7-significant-digit decimal it prints as, then rounded as that text is, so
// 25.05f gives 25.1 and not the 25.0 that its binary value would round to. Beyond the plain range
// (an exponent, infinity or NaN) the binary value is rounded.
float RoundToTenths(float value);
