#pragma once
// One token of a pattern: a rest, a hit, a note or a chord, with length and velocity.
#include <string>
#include <vector>

struct Step {
    enum class Kind { rest, notes, barCheck };
    Kind kind = Kind::rest;
    std::vector<int> midi;  // empty for a hit of the instrument's own note
    double steps = 1.0;
    double velocity = 0.8;
};

// Parses "C5", "F#4:2", "A3min7:4@0.6", "E4+G4+C5", "x", "X:2", ".", ".:3" and "|".
Step ParseStep(const std::string& token);
// Parses a single note name such as "Bb3" into a MIDI number.
int ParseNoteName(const std::string& name);
