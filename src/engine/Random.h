#pragma once
// One engine-wide random source. Tests seed it, or queue exact values that the next draws return.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

class Random {
  public:
    static constexpr uint64_t startSeed = 20261223;  // the source's seed before any Seed call
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(uint64_t seed);
    // Seeds a run of the game: with the given seed, else one from the system's entropy. Logs the
    // seed at info, so the run can be replayed, and returns it.
    static uint64_t SeedForRun(std::optional<uint64_t> given);
    // Queued values are returned by the next draws, in order, before the generator is used again.
    // A queued value outside the requested range is clamped into it.
    static void Queue(std::initializer_list<int> values);
    static void ClearQueue();
    static size_t QueuedCount();
};
