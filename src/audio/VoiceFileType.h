/*
 * Numbers the sound slots from 0 without gaps, because the values also serve as indexes into
 * VoiceFile::names.
 */
#pragma once
// The sound slots.
enum class VoiceFileType {
    countDownTime = 0,
    bgMusic = 1,
    lineFailed = 2,
    lineSucess = 3,
    selected = 4,
    unlockTheme = 5,
    passLevel = 6,
    faildLevel = 7,
    bg1 = 8,
    bg2 = 9,
    bg3 = 10,
    bg4 = 11,
    bg5 = 12,
    bg6 = 13,
    bg7 = 14,
    bg8 = 15,
    mainSceneBg = 16,
};
