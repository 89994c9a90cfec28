#pragma once
// One engine-wide random source. Tests seed it, or queue exact values that the next draws return.
#include <cstddef>
#include <cstdint>
#include <initializer_list>

class Random {
  public:
    // Uniform integer in [minInclusive, maxExclusive); returns minInclusive when the range is
    // empty.
    static int Range(int minInclusive, int maxExclusive);
    static void Seed(uint64_t seed);
    // Queued values are returned by the next draws, in order, before the generator is used again.
    // A queued value outside the requested range is clamped into it.
    static void Queue(std::initializer_list<int> values);
    static void ClearQueue();
    static size_t QueuedCount();
};
