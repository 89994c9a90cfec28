#pragma once
// The flags of the level in play that the board and the sound set or read. They live below both,
// so neither includes the level's lifecycle; GameManager and GameTimeManager name them as before.
struct LevelFlags {
    static inline bool pause = false;       // the level is paused: clock, taps and sound wait
    static inline bool isRestItem = false;  // the board is reshuffling or sliding: taps wait
    static inline float levelTime = 0;      // seconds used on the clock; AddTimer lowers it
};
