#pragma once
// Checks the board model between operations: each live tile in its own cell of the tile area,
// testMap occupied exactly there, every live tile once in the picture lists, every picture an even
// number of times, live tiles shown and removed tiles hidden once their short removal delay is
// over.
#include <map>
#include <optional>
#include <string>

class ItemManager;

class BoardInvariants {
  public:
    // `now` is the level's scaled time; a removed tile may stay shown for `graceSeconds`.
    std::optional<std::string> Check(const ItemManager& board, float now);
    static constexpr float graceSeconds = 0.25f;

  private:
    std::map<const void*, float> leftAt_;  // when each removed tile left the board
};
