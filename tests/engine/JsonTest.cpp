/*
 * Reads small JSON texts into a three-member record through one shared field table, and checks
 * both what is filled in and how bad text is refused. Good input must give one record per array
 * element. Bad input must raise a JsonError, whose message is searched for fragments naming the
 * record, the key and the problem. The later tests feed extreme input, where the message must also
 * stay short and remain valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "ValidUtf8.h"
#include "engine/Json.h"

namespace {

// The defaults are values no test text supplies, so a member the reader failed to fill shows up as
// -99 or "unset" and can't pass for a real 0 or empty string.
struct Rec {
    int a = -99;
    double d = -99;
    std::string s = "unset";
};

// Built on the first call and shared by the tests after that; each key is tied to the member it
// fills.
const JsonFields<Rec>& Fields() {
    static const JsonFields<Rec> fields{{"a", &Rec::a}, {"d", &Rec::d}, {"s", &Rec::s}};
    return fields;
}

TEST(JsonRead, FillsMembersByKeyInFileOrder) {
    // The three records list their keys in different orders and two carry a key the table lacks,
    // so matching by position or refusing unknown keys would fail here.
    auto recs = Fields().Read(R"([
        {"s": "动物", "a": 1, "d": 2.5, "extra": [1, 2]},
        {"a": -2147483648, "d": 7, "s": ""},
        {"d": -0.25, "a": 2147483647, "s": "x", "a2": "ignored"}
    ])");
    ASSERT_EQ(recs.size(), 3u);
    EXPECT_EQ(recs[0].a, 1);
    EXPECT_EQ(recs[0].d, 2.5);
    EXPECT_EQ(recs[0].s, "动物");
    // 2147483648 doesn't fit a 32-bit int, so the literal has a wider type and the comparison is
    // made in that type, without overflow.
    EXPECT_EQ(recs[1].a, -2147483648);
    EXPECT_EQ(recs[1].d, 7.0);  // an integer literal fills a double
    EXPECT_EQ(recs[1].s, "");
    EXPECT_EQ(recs[2].a, 2147483647);
    EXPECT_EQ(recs[2].d, -0.25);
}

TEST(JsonRead, EmptyArrayGivesNoRecords) { EXPECT_TRUE(Fields().Read(" [ ] ").empty()); }

TEST(JsonRead, ByteOrderMarkIsAccepted) {
    auto recs = Fields().Read("\xEF\xBB\xBF[{\"a\": 3, \"d\": 1, \"s\": \"\"}]");
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].a, 3);
}

struct Malformed {
    std::string text;
    // Fragments are looked for separately, so their order and the wording between them are free to
    // change.
    std::vector<const char*> mentions;  // every one must be in the message
};

TEST(JsonRead, MalformedInputNamesWhereItWentWrong) {
    // The integer cases sit one step outside the 32-bit range on either side, and 3.0 shows that a
    // whole value written with a decimal point is still no integer.
    const Malformed cases[] = {
        {R"([{"a": 1, "d": 1, "s": ""})", {"malformed JSON", "line 1"}},
        {"[\n{\"a\": 1,\n \"d\": 1 \"s\": \"\"}]", {"malformed JSON", "line 3"}},
        {"", {"malformed JSON"}},
        {R"({"a": 1, "d": 1, "s": ""})", {"top level is object", "array"}},
        {R"([{"a": 1, "d": 1, "s": ""}, 5])", {"record 1", "expected an object", "number"}},
        {R"([{"a": 1, "d": 1, "s": ""}, {"a": 1, "s": ""}])", {"record 1", "missing key \"d\""}},
        {R"([{"a": "12", "d": 1, "s": ""}])",
         {"record 0: key \"a\": expected an integer, got string"}},
        {R"([{"a": 2.5, "d": 1, "s": ""}])", {"record 0: key \"a\"", "integer", "2.5"}},
        {R"([{"a": 3.0, "d": 1, "s": ""}])", {"record 0: key \"a\"", "expected an integer"}},
        {R"([{"a": 2147483648, "d": 1, "s": ""}])",
         {"record 0: key \"a\"", "out of the 32-bit range"}},
        {R"([{"a": -2147483649, "d": 1, "s": ""}])",
         {"record 0: key \"a\"", "out of the 32-bit range"}},
        {R"([{"a": true, "d": 1, "s": ""}])", {"key \"a\"", "got boolean"}},
        {R"([{"a": null, "d": 1, "s": ""}])", {"key \"a\"", "got null"}},
        {R"([{"a": 1, "d": "1.5", "s": ""}])",
         {"record 0: key \"d\": expected a number, got string"}},
        {R"([{"a": 1, "d": 1, "s": 3}])", {"record 0: key \"s\": expected a string, got number"}},
        {R"([{"a": 1, "d": 1, "s": ""}, {"a": 1, "d": 1, "s": ""}, {"a": 1, "d": 1, "s": []}])",
         {"record 2: key \"s\"", "got array"}},
    };
    for (const Malformed& c : cases) {
        try {
            Fields().Read(c.text);
            // Reached when Read returns normally; an exception of another type isn't caught here
            // and fails the test by itself.
            ADD_FAILURE() << "no error for: " << c.text;
        } catch (const JsonError& e) {
            std::string msg = e.what();
            for (const char* m : c.mentions)
                EXPECT_NE(msg.find(m), std::string::npos) << msg << "\n  lacks: " << m;
        }
    }
}

// Nested(3) gives "[[[]]]": well-formed brackets, so depth is the one thing wrong with the text.
std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

// Texts that once crashed the reader (stack exhaustion, an uncaught library exception) are
// refused with an error that says where.
TEST(JsonRead, HostileInputIsRefusedNotCrashedOn) {
    // The nested texts go 100000 levels deep against a limit of 32, under a known key, under an
    // unknown one and at the top level. 1e400 and 1e999 exceed what a double can hold, which is
    // about 1.8e308.
    const Malformed cases[] = {
        {"[{\"a\": " + std::string() + Nested(100000) + ", \"d\": 1, \"s\": \"\"}]",
         {"record 0: key \"a\"", "nesting deeper than 32"}},
        {"[{\"a\": 1, \"d\": 1, \"s\": \"\", \"extra\": " + Nested(100000) + "}]",
         {"record 0: key \"extra\"", "nesting deeper"}},
        {Nested(100000), {"nesting deeper"}},
        {R"([{"a": 1, "d": 1, "s": ""}, {"a": 1, "d": 1e400, "s": ""}])",
         {"record 1: key \"d\"", "1e400"}},
        {R"([{"a": -1e400, "d": 1, "s": ""}])", {"record 0: key \"a\"", "-1e400"}},
        {R"([{"a": 1, "d": 1, "s": ""}, [1e999]])", {"record 1", "1e999"}},
    };
    for (const Malformed& c : cases) {
        try {
            Fields().Read(c.text);
            ADD_FAILURE() << "no error for: " << c.text.substr(0, 80);
        } catch (const JsonError& e) {
            std::string msg = e.what();
            // The nested value alone is 200000 characters long, so a message that quoted it whole
            // would break this bound.
            EXPECT_LT(msg.size(), 300u);
            for (const char* m : c.mentions)
                EXPECT_NE(msg.find(m), std::string::npos) << msg << "\n  lacks: " << m;
        }
    }
    // Flat records of the usual depth still read.
    EXPECT_EQ(Fields().Read(R"([{"a": 1, "d": 1, "s": "", "extra": [[1]]}])").size(), 1u);
}

// A long Chinese value is shortened in the message on a character boundary, wherever the cut
// falls in the bytes.
TEST(JsonRead, ALongChineseValueIsShortenedToWholeCharacters) {
    // Twenty characters of three bytes each. Prefixes of no, one and two bytes shift the character
    // boundaries, so a cut at a fixed byte count meets each possible position within a character.
    const std::string chinese = "一二三四五六七八九十一二三四五六七八九十";
    for (const std::string& value : {chinese, "a" + chinese, "ab" + chinese}) {
        std::string text = R"([{"a": ")" + value + R"(", "d": 1, "s": ""}])";
        try {
            Fields().Read(text);
            ADD_FAILURE() << "no error for: " << value;
        } catch (const JsonError& e) {
            std::string msg = e.what();
            EXPECT_TRUE(ValidUtf8(msg)) << msg;
            // The search is by bytes: nine bytes are three whole characters without a prefix, but
            // end inside a character after "a" or "ab". It still matches, as the message has to
            // hold that character complete.
            EXPECT_NE(msg.find("expected an integer, got string \"" + value.substr(0, 9)),
                      std::string::npos)
                << msg;
            EXPECT_EQ(msg.substr(msg.size() - 3), "...") << msg;
        }
    }
}

}  // namespace
