#pragma once
// What happens in the level in play, told as it happens to whoever shows it (the level screen).
#include "game/Signal.h"

struct LevelEvents {
    static inline Signal<> goldChanged;   // the gold balance was set
    static inline Signal<> comboChanged;  // a combo was counted, or a counted chain broke
    static inline Signal<int> won;        // the level of that number was won and paid
    // The level was lost; true on the third loss in a row of one level, with its hint.
    static inline Signal<bool> lost;
};
