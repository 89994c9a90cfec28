#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "data/Rounding.h"

namespace {

// Halves away from zero on the decimal the float prints as (seven significant digits), never on
// its binary value: the best time, the result panel and the clock all read these.
TEST(Rounding, AFloatRoundsAsTheDecimalItPrintsAs) {
    struct Case {
        float value, rounded;
    };
    for (Case c : {Case{25.05f, 25.1f},  // binary 25.0499992 would round down
                   Case{25.04f, 25.0f}, Case{0.15f, 0.2f}, Case{0.05f, 0.1f}, Case{0.25f, 0.3f},
                   Case{0.95f, 1.0f}, Case{9.96f, 10.0f}, Case{99.99f, 100.0f}, Case{7.f, 7.f},
                   Case{0.f, 0.f}, Case{-0.05f, -0.1f}, Case{-2.45f, -2.5f}, Case{-9.96f, -10.0f},
                   // Seven digits carry where the binary value would not: 12345.6494 prints
                   // as 12345.65.
                   Case{12345.649f, 12345.7f},
                   // Whole tenths at this size are not floats: the nearest one to 999999.9.
                   Case{999999.94f, 999999.9f},
                   // Printed with an exponent: the binary value is rounded.
                   Case{1e-30f, 0.f}, Case{1e7f, 1e7f}, Case{-3e7f, -3e7f}}) {
        EXPECT_EQ(RoundToTenths(c.value), c.rounded) << c.value;
    }
    // A negative that rounds to zero keeps its sign.
    EXPECT_TRUE(std::signbit(RoundToTenths(-0.04f)));
    float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(RoundToTenths(inf), inf);
    EXPECT_EQ(RoundToTenths(-inf), -inf);
    EXPECT_TRUE(std::isnan(RoundToTenths(std::numeric_limits<float>::quiet_NaN())));
}

TEST(Rounding, ADecimalTextRoundsToOneDigitCarryingIntoTheWholePart) {
    struct Case {
        const char* text;
        const char* rounded;
    };
    for (Case c : {Case{"1.05", "1.1"}, Case{"1.04", "1.0"}, Case{"12.3456", "12.3"},
                   Case{"0.1666667", "0.2"}, Case{"9.95", "10.0"}, Case{"99.96", "100.0"},
                   Case{"-0.95", "-1.0"}, Case{"-9.96", "-10.0"}, Case{"1.0", "1.0"},
                   Case{"0.0", "0.0"}, Case{"7", "7.0"}, Case{"5.", "5.0"}}) {
        EXPECT_EQ(RoundToTenths(std::string(c.text)), c.rounded) << c.text;
    }
}

}  // namespace
