/*
 * Draws integers from one 64-bit Mersenne Twister, with a queue of preset values served first.
 * Both are function-local statics, built on first use, so even a draw during static initialisation
 * finds them ready.
 */
#include "engine/Random.h"

#include <algorithm>
#include <deque>
#include <random>
#include <string>

#include "engine/EngineTexts.h"
#include "engine/Log.h"

namespace {
std::mt19937_64& Engine() {
    static std::mt19937_64 engine(Random::startSeed);
    return engine;
}
std::deque<int>& Queued() {
    static std::deque<int> queued;
    return queued;
}
}  // namespace

int Random::Range(int minInclusive, int maxExclusive) {
    // Tested before the queue, so an empty range uses up neither a queued value nor generator
    // state.
    if (maxExclusive <= minInclusive) return minInclusive;
    if (!Queued().empty()) {
        int v = Queued().front();
        Queued().pop_front();
        // With 9 queued, Range(0, 5) returns 4.
        return std::clamp(v, minInclusive, maxExclusive - 1);
    }
    std::uniform_int_distribution<int> dist(minInclusive, maxExclusive - 1);
    return dist(Engine());
}

void Random::Seed(uint64_t seed) { Engine().seed(seed); }

uint64_t Random::SeedForRun(std::optional<uint64_t> given) {
    uint64_t seed = 0;
    if (given) {
        seed = *given;
    } else {
        std::random_device entropy;
        // Each call yields 32 bits, so two fill the seed's halves.
        seed = (uint64_t(entropy()) << 32) ^ entropy();
    }
    Seed(seed);
    Debug::Log(EngineTexts::Format(EngineText::seedForRun, {std::to_string(seed)}));
    return seed;
}
void Random::Queue(std::initializer_list<int> values) {
    Queued().insert(Queued().end(), values.begin(), values.end());
}
void Random::ClearQueue() { Queued().clear(); }
size_t Random::QueuedCount() { return Queued().size(); }
