/*
 * Ties each JSON key to the LevelAttribute member it fills; ReadJson reads the level table through
 * this list.
 */
#include "data/LevelAttribute.h"

const JsonFields<LevelAttribute>& LevelAttribute::Fields() {
    using L = LevelAttribute;
    // Built once, on the first call, so the reference returned stays valid for later callers.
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
