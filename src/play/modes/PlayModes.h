#pragma once
// The table of play modes by the level record's playMode number.
#include "play/modes/PlayMode.h"

namespace PlayModes {
// The mode numbered `number`, or the null mode (which does nothing) for a number without one.
const PlayMode& Find(int number);
// Modes run 1..Count().
int Count();
// The table's checks of level records, for LevelTables::Load.
const PlayModeChecks& Checks();
}  // namespace PlayModes

// Pairs per event window of the record's mode; 0 for modes without windows and for randomTimes
// of 0 or less.
int PlayModeQuota(const LevelAttribute& record);
