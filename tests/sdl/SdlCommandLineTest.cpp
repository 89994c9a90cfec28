// The executable's options: every option read, and clear errors for bad ones.
#include <gtest/gtest.h>

#include "app/CommandLine.h"

// Passes argument lists straight to the parser and checks the options or the error text it
// returns, with no window or engine started. One list gives every option that takes a value, a
// second the plain flags, and a table pairs bad input with words its error must hold.
TEST(SdlCommandLine, ReadsEveryOption) {
    auto p =
        ParseCommandLine({"--seed", "42", "--prefs", "/tmp/p.sqlite", "--font", "/f.ttf", "--dev",
                          "--frames", "30", "--screenshot", "/tmp/s.png", "--window", "540x1170"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.seed, 42u);
    EXPECT_EQ(p.options.prefs, "/tmp/p.sqlite");
    EXPECT_EQ(p.options.font, "/f.ttf");
    EXPECT_TRUE(p.options.development);
    EXPECT_EQ(p.options.frames, 30);
    EXPECT_EQ(p.options.screenshot, "/tmp/s.png");
    EXPECT_EQ(p.options.window, std::make_pair(540, 1170));
    EXPECT_FALSE(p.options.headless);
    EXPECT_FALSE(p.options.demo);
    EXPECT_FALSE(p.options.frameStats);
    // Parsed apart from the first list because a screenshot together with headless is an error, as
    // the table below expects.
    auto flags = ParseCommandLine({"--headless", "--demo", "--frame-stats"});
    EXPECT_TRUE(flags.options.headless);
    EXPECT_TRUE(flags.options.demo);
    EXPECT_TRUE(flags.options.frameStats);
}

TEST(SdlCommandLine, BadArgumentsAreNamedInTheError) {
    struct Case {
        std::vector<std::string_view> args;
        const char* mentions;
    } cases[] = {
        {{"--speed"}, "unknown option '--speed'"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x1"}, "'x1'"},
        {{"--frames", "0"}, "--frames needs a positive"},
        {{"--frames", "-3"}, "'-3'"},
        {{"--frames", "12abc"}, "'12abc'"},
        {{"--headless", "--screenshot", "a.png"}, "--screenshot needs a window"},
        {{"--window", "540"}, "'540'"},
        {{"--window", "0x960"}, "--window needs WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        // Only part of the message is matched, so its other wording may change as long as the
        // option or the bad value is still quoted.
        std::string error = ParseCommandLine(c.args).error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << "got: " << error;
    }
}
