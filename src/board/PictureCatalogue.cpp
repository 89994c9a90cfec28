/*
 * Maps a theme and a picture id to the sprite's name and resource path. PictureName does the
 * bounds check and the table lookup, and the path functions build on it.
 */
#include "board/PictureCatalogue.h"

#include <array>

namespace {
using Names = std::array<std::string_view, 10>;
// The row is the ThemeType value and the column the picture id, so the order is part of the data:
// row 2, column 5 is "apple". Moving an entry changes which sprite an id loads.
constexpr std::array<Names, 10> kNames{{
    {"wuzei", "tutou", "shudaixiong", "xiongtou", "niutou", "huli", "goutou", "houtou", "qingwatou",
     "shutou"},
    {"China", "Russia", "Canada", "India", "Brazil", "Italy", "French", "America", "Britain",
     "South_Korea"},
    {"lemon", "oranges", "avocado", "purple_grape", "Mango", "apple", "strawberry", "grape",
     "watermelon", "banana"},
    {"qiaokeli", "juxingbangbangtang", "shumeidangao", "bangbangtang", "hanbao",
     "maozhuabangbangtang", "tiantianquan", "caomeidangao", "xiangcaodangao", "makalong"},
    {"粉饼", "粉底液", "护手霜", "化妆包", "化妆刷", "镜子", "口红", "腮红", "香水", "眼影盘"},
    {"棒球手套", "橄榄球", "滑板", "篮球", "排球", "乒乓球", "拳击手套", "网球拍", "羽毛球拍",
     "足球"},
    {"地球", "火箭", "雷达探测仪", "太空胶囊", "望远镜", "卫星", "星球", "宇航员帽子", "宇宙飞船",
     "月亮车"},
    {"不倒翁", "布偶熊", "弹弓", "风车", "风筝", "箭靶", "水枪", "陀螺", "玩具车", "游泳圈"},
    {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"},
    {"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"},
}};
}  // namespace

std::string_view PictureName(ThemeType theme, int id) {
    int t = static_cast<int>(theme);
    if (t < 0 || t >= 10 || id < 0 || id >= 10) return {};
    return kNames[size_t(t)][size_t(id)];
}

// An id outside 0 to 9 yields an empty name, so the path then ends with the slash.
std::string PicturePath(ThemeType theme, int id) {
    return std::string(ThemeTypeName(theme)) + "/" + std::string(PictureName(theme, id));
}

std::vector<std::string> ThemePicturePaths(ThemeType theme) {
    std::string name(ThemeTypeName(theme));
    // The two fixed entries come first and the ten pictures follow in id order, twelve paths in
    // total.
    std::vector<std::string> paths{name + "/theme", name + "/" + name};
    for (int id = 0; id < 10; ++id) paths.push_back(PicturePath(theme, id));
    return paths;
}
