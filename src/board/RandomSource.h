#pragma once
// Where the board's shuffles draw their numbers: the game's seeded source in play, a script of
// draws in a test.
class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // A whole number from minInclusive up to, not including, maxExclusive.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
};
