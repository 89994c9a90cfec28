#include "Song.h"

#include <cmath>

double Song::BeatToSeconds(double beat) const {
    // Swing stretches the first eighth of every beat and squeezes the second.
    const double whole = std::floor(beat);
    const double frac = beat - whole;
    const double bent =
        frac < 0.5 ? frac * 2.0 * swing : swing + (frac - 0.5) * 2.0 * (1.0 - swing);
    return (whole + bent) * SecondsPerBeat();
}
