#pragma once
// The ten pictures of each theme. A member's value is the picture id; its name is the sprite's name
// in the theme's resource folder.
#include <string>
#include <string_view>
#include <vector>

#include "data/ThemeType.h"

enum class AnimalType {
    wuzei,
    tutou,
    shudaixiong,
    xiongtou,
    niutou,
    huli,
    goutou,
    houtou,
    qingwatou,
    shutou,
    length
};
enum class Nation_FlagType {
    China,
    Russia,
    Canada,
    India,
    Brazil,
    Italy,
    French,
    America,
    Britain,
    South_Korea,
    length
};
enum class FruitType {
    lemon,
    oranges,
    avocado,
    purple_grape,
    Mango,
    apple,
    strawberry,
    grape,
    watermelon,
    banana,
    length
};
enum class SweetmeatsType {
    qiaokeli,
    juxingbangbangtang,
    shumeidangao,
    bangbangtang,
    hanbao,
    maozhuabangbangtang,
    tiantianquan,
    caomeidangao,
    xiangcaodangao,
    makalong,
    length
};
enum class Cosmetics {
    粉饼,
    粉底液,
    护手霜,
    化妆包,
    化妆刷,
    镜子,
    口红,
    腮红,
    香水,
    眼影盘,
    length
};
enum class Movement {
    棒球手套,
    橄榄球,
    滑板,
    篮球,
    排球,
    乒乓球,
    拳击手套,
    网球拍,
    羽毛球拍,
    足球,
    length
};
enum class Outer_Space {
    地球,
    火箭,
    雷达探测仪,
    太空胶囊,
    望远镜,
    卫星,
    星球,
    宇航员帽子,
    宇宙飞船,
    月亮车,
    length
};
enum class Toy { 不倒翁, 布偶熊, 弹弓, 风车, 风筝, 箭靶, 水枪, 陀螺, 玩具车, 游泳圈, length };
enum class Motorbike { one, two, three, four, five, six, seven, eight, nine, ten, length };
enum class Billiards { one, two, three, four, five, six, seven, eight, nine, ten, length };

// Name of picture `id` of `theme`; empty for an id or theme outside the catalogue.
std::string_view PictureName(ThemeType theme, int id);
// Resource path of that picture: theme name + "/" + picture name.
std::string PicturePath(ThemeType theme, int id);
// Every picture a level of `theme` shows of it: its backdrop, its cover and its ten tiles.
std::vector<std::string> ThemePicturePaths(ThemeType theme);
