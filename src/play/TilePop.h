#pragma once
// What the player sees of a removed tile: a copy of its face that swells and fades with a small
// burst of sparks, while the tile itself is already gone for the game.
#include "engine/Component.h"

class GameObject;

class TilePop : public Behaviour<TilePop> {
  public:
    static constexpr float duration = 0.25f;
    // A copy of the tile's look where it stands; none when the tile draws nothing.
    static GameObject* Spawn(const GameObject& tile);
    void Update() override;
    float age() const { return age_; }

  private:
    void Apply(float t);
    float age_ = 0;
};
