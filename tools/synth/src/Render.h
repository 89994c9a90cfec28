#pragma once
#include "Buffer.h"
#include "Song.h"

// Renders the clip and levels it. Music comes out exactly one loop long, its tails wrapped onto
// the start; effects come out their set length, faded at the very end.
StereoBuffer RenderClip(const Song& song);

struct Levels {
    double peak = 0.0, rms = 0.0;
};
Levels Measure(const StereoBuffer& buffer);
