#pragma once
// Plays a level the way a person does: finds a linkable pair on the board, taps its two tiles at
// their screen positions through the engine's press path, and pauses between taps. It checks
// the board model after every frame and notices a level that makes no progress.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "board/BoardInvariants.h"

class Engine;
class ItemManager;
class GameObject;

// A brisk player: about a second and a half per pair.
struct AutoPlayPace {
    float findPairSeconds = 1.2f;    // looking for the next pair
    float secondTapSeconds = 0.35f;  // between the two taps of a pair
    static AutoPlayPace PerPair(float seconds) {
        float second = std::min(0.35f, seconds / 2);
        return {seconds - second, second};
    }
    float perPair() const { return findPairSeconds + secondTapSeconds; }
};

class AutoPlayer {
  public:
    enum class Status { playing, won, lost, failed };
    AutoPlayer(uint64_t seed, AutoPlayPace pace, float stallSeconds = 60)
        : rng_(seed), pace_(pace), stallSeconds_(stallSeconds) {}

    // Call after every frame of the level scene.
    Status AfterFrame(Engine& engine);
    const std::string& failure() const { return failure_; }
    void NewLevel();

  private:
    bool BoardIdle() const;
    float StallLimit() const;
    std::string Describe(const ItemManager& board) const;
    bool FindPair(GameObject*& first, GameObject*& second);
    GameObject* PartnerOf(GameObject& tile);
    void Tap(Engine& engine, GameObject& tile);
    Status Fail(std::string why);

    std::mt19937_64 rng_;
    AutoPlayPace pace_;
    float stallSeconds_;
    BoardInvariants invariants_;
    float wait_ = 0;
    float sinceProgress_ = 0;
    size_t lastTiles_ = 0;
    uint64_t secondTile_ = 0;  // the tile to tap next, once the wait is over
    std::string failure_;
};
