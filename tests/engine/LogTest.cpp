#include <gtest/gtest.h>

#include <string>

#include "SceneFileFixture.h"
#include "ValidUtf8.h"
#include "data/LevelTables.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/SceneFile.h"
#include "play/modes/PlayModes.h"

namespace {

std::string LastLine(const LogCapture& log) {
    return log.records().empty() ? std::string() : log.records().back().text;
}

// Whatever bytes a line quotes, it is written as UTF-8: what is not UTF-8 shows as \xNN, and
// well-formed text (Chinese, line breaks) is left as it is.
TEST(Log, LinesAreAlwaysValidUtf8) {
    struct Case {
        std::string raw;
        std::string shown;
    };
    const Case cases[] = {
        {"关卡 ok\nnext", "关卡 ok\nnext"},
        {"a\xff"
         "b",
         "a\\xffb"},
        {"cut \xe4\xb8", "cut \\xe4\\xb8"},            // a character cut short
        {"\x80\xbf", "\\x80\\xbf"},                    // continuation bytes alone
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe4\xb8\xad\xff\xe6\x96\x87", "中\\xff文"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        Debug::LogError(c.raw);
        EXPECT_EQ(LastLine(log), c.shown);
        EXPECT_TRUE(ValidUtf8(LastLine(log))) << c.shown;
    }
}

// A quote of outside text is short, on one line and cut between characters.
TEST(Log, AQuoteIsShortPrintableAndCutBetweenCharacters) {
    struct Case {
        std::string raw;
        std::size_t max;
        std::string quoted;
    };
    const Case cases[] = {
        {"一二三", 4, "一"},
        {"一二三", 6, "一二"},
        {"ab\xff"
         "cd",
         4, "ab\\xffc"},
        {"a\nb\x01\x7f", 10, "a\\x0ab\\x01\\x7f"},
        {std::string("x\0y", 3), 3, "x\\x00y"},
    };
    for (const Case& c : cases) EXPECT_EQ(Debug::Quote(c.raw, c.max), c.quoted);
}

// Junk in a table, or a name made of junk, reaches the log as valid UTF-8 and short.
TEST(Log, JunkFromTheAssetsIsLoggedAsValidUtf8) {
    ScratchAssets assets;
    // The tables of our own, not written through the link to the shipped ones.
    namespace fs = std::filesystem;
    fs::path tables = assets.root() / "Jsons";
    fs::path shipped = fs::read_symlink(tables);
    fs::remove(tables);
    fs::copy(shipped, tables, fs::copy_options::recursive);
    const std::string junk[] = {
        "\xff\xfe\x01junk",
        "[{\"level\": \"\xff\xfe abc",
        "[{\"level\": \"" + std::string(1 << 20, 'a') + "\xff\"}]",
    };
    for (const std::string& text : junk) {
        assets.Write("Jsons/Level.json", text);
        Resources::ClearCache();
        LogCapture log;
        EXPECT_FALSE(LevelTables::Load(PlayModes::Checks()));
        ASSERT_EQ(log.Count(LogLevel::error, "Jsons/Level"), 1);
        EXPECT_TRUE(ValidUtf8(LastLine(log))) << LastLine(log).substr(0, 200);
        EXPECT_LT(LastLine(log).size(), 400u);
    }
    LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("Animal/\xff\xfe"), nullptr);
    EXPECT_EQ(log.Count("Animal/\\xff\\xfe"), 1);

    // A key of a scene file, with a line break in it and a megabyte long, is quoted short.
    const std::string key = "odd\\nkey" + std::string(1 << 20, 'k');
    assets.Write("Scenes/Odd.scene", R"({"objects": [], ")" + key + R"(": 1})");
    log.Clear();
    EXPECT_TRUE(scene_file::ReadScene("Scenes/Odd").empty());
    ASSERT_EQ(log.Count(LogLevel::error, "unknown key \"odd\\x0akeykkk"), 1)
        << LastLine(log).substr(0, 200);
    EXPECT_LT(LastLine(log).size(), 400u);
}

}  // namespace
