// Chinese line breaking: where lines may break, and that no width of box breaks at an illegal
// place.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/LineBreak.h"

namespace {

// One unit per Chinese character, half a unit per ASCII character.
float Units(std::string_view s) {
    float w = 0;
    for (unsigned char c : s)
        if (c < 0x80)
            w += 0.5f;
        else if ((c & 0xC0) != 0x80)
            w += 1;
    return w;
}

std::u32string U32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        auto b = static_cast<unsigned char>(s[i]);
        size_t len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : 4;
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        for (size_t k = 1; k < len; ++k) c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 63);
        out.push_back(c);
        i += len;
    }
    return out;
}

const std::string tip = "小提示：回到主页换个主题试试哦！";

struct Case {
    std::string text;
    float width;
    std::vector<std::string> lines;
};

TEST(LineBreak, BreaksAtLegalPlaces) {
    const std::vector<Case> cases = {
        {tip, 100, {tip}},
        {tip, 5, {"小提示：回", "到主页换个", "主题试试", "哦！"}},  // "！" pulls "哦" along
        {tip, 4, {"小提示：", "回到主页", "换个主题", "试试哦！"}},
        {tip, 3, {"小提", "示：回", "到主页", "换个主", "题试试", "哦！"}},  // "：" never leads
        {"点击《开始》进入", 3, {"点击", "《开", "始》进", "入"}},  // "《" never ends a line
        {"（提示）好", 2, {"（提", "示）", "好"}},
        {"Hello world 你好", 4, {"Hello", "world 你", "好"}},  // Latin words stay whole
        {"第10关", 2, {"第10", "关"}},
        {"abcdefghij", 2, {"abcd", "efgh", "ij"}},  // no legal break: cut to the box
        {"一二\n三四五", 2, {"一二", "三四", "五"}},
        {"一二三", 0, {"一二三"}},
        {"", 3, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BreakLines(c.text, c.width, Units), c.lines) << c.text << " in " << c.width;
}

TEST(LineBreak, NoBoxWidthStartsALineWithClosingOrEndsOneWithOpeningPunctuation) {
    const std::vector<std::string> texts = {
        tip, "恭喜过关！获得金币×30，继续加油。",
        "「连连看」：两张相同的图片，用不超过两个拐弯的线连起来。", "（剩余时间：12秒）再试一次？"};
    for (const std::string& text : texts)
        // From the widest run without a legal break ("看」：", "×30，") upwards.
        for (float width = 3; width <= 20; width += 0.5f) {
            std::vector<std::string> lines = BreakLines(text, width, Units);
            std::string joined;
            for (const std::string& line : lines) {
                std::u32string u = U32(line);
                ASSERT_FALSE(u.empty()) << text << " in " << width;
                EXPECT_FALSE(linebreak::IsClosing(u.front())) << line << " in " << width;
                EXPECT_FALSE(linebreak::IsOpening(u.back())) << line << " in " << width;
                EXPECT_LE(Units(line), width) << line;
                joined += line;
            }
            EXPECT_EQ(joined, text) << "every character kept, in order";
        }
}

}  // namespace
