#pragma once
// The music's master bus: a gentle compressor, then a look-ahead limiter, levelled to the song's
// RMS target. Both treat the buffer as a circle, so the loop's end leads into its start with the
// same gain the middle of endless play would have.
#include "Buffer.h"
#include "Song.h"

void Master(const Song& song, StereoBuffer& loop);
