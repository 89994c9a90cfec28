#pragma once
// Finds the longest-looking copy inside a piece of music: a stretch of samples that comes back
// unchanged later on, as when one section is simply looped to make a piece longer.
#include <cstdint>
#include <span>
#include <vector>

struct RepeatFound {
    double similarity = 0.0;  // normalised correlation of the best match, up to 1
    double atSeconds = 0.0, againSeconds = 0.0;
};

// Mono signal at `rate`; compares every window of `windowSeconds` (on a grid of `stepSeconds`)
// with every place in the signal that does not overlap it.
RepeatFound FindRepeat(std::span<const float> mono, double rate, double windowSeconds,
                       double stepSeconds);

// Interleaved 16-bit audio to a mono signal decimated by `factor` (box averaged).
std::vector<float> MonoDecimated(std::span<const std::int16_t> samples, int channels, int factor);
