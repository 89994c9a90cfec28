#pragma once
// One record of the play-mode table.
#include <string>

#include "engine/Json.h"

struct PlayModeAttribute {
    int playMode = 0;
    std::string playModeName;
    int startLevel = 0;
    int endLevel = 0;  // inclusive

    static const JsonFields<PlayModeAttribute>& Fields();
};
