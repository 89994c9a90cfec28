/*
 * Ties the JSON keys of a play-mode record to its members, for ReadJsonFile to fill.
 */
#include "data/PlayModeAttribute.h"

const JsonFields<PlayModeAttribute>& PlayModeAttribute::Fields() {
    using M = PlayModeAttribute;
    static const JsonFields<M> fields{
        {"playMode", &M::playMode},
        {"playModeName", &M::playModeName},
        {"startLevel", &M::startLevel},
        {"endLevel", &M::endLevel},
    };
    return fields;
}
