/*
 * Maps the level table's JSON keys to record members and works out the pair quota per event window
 * from a record.
 */
#include "data/LevelAttribute.h"

#include <cmath>

const JsonFields<LevelAttribute>& LevelAttribute::Fields() {
    using L = LevelAttribute;
    // Built on the first call and shared by later ones; each key has to match the table's spelling
    // exactly.
    static const JsonFields<L> fields{
        {"level", &L::level},
        {"itemNum", &L::itemNum},
        {"time", &L::time},
        {"autoUnlockTheme", &L::autoUnlockTheme},
        {"unlockThemeName", &L::unlockThemeName},
        {"themeName", &L::themeName},
        {"basedGoldCoins", &L::basedGoldCoins},
        {"playMode", &L::playMode},
        {"randomTimes", &L::randomTimes},
        {"minTime", &L::minTime},
        {"maxTime", &L::maxTime},
        {"addTime", &L::addTime},
        {"removeIndex", &L::removeIndex},
    };
    return fields;
}

int PlayModeQuota(const LevelAttribute& record) {
    const int r = record.randomTimes;
    // Also keeps the divisions below away from zero.
    if (r <= 0) return 0;
    // Integer division drops the remainder here and in h. With itemNum 36 and randomTimes 4, p is
    // 18 and h is 2: mode 1 gives 4.5, rounded to 4, mode 2 gives 5.5, rounded to 6, and mode 3
    // gives 4.75, rounded to 5.
    const int p = record.itemNum / 2;
    const int h = r / 2;
    float quotient = 0;
    switch (record.playMode) {
        case 1:
            quotient = static_cast<float>(p) / static_cast<float>(r);
            break;
        case 2:
            quotient = static_cast<float>(r + p) / static_cast<float>(r);
            break;
        case 3:
            quotient = static_cast<float>(h + p - 1) / static_cast<float>(r);
            break;
        default:
            return 0;
    }
    // The default rounding mode sends halves to the even neighbour.
    return static_cast<int>(std::nearbyint(quotient));
}
