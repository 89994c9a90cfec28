#pragma once
// Tells the player, once a run, that progress is not being kept: a store that cannot be written
// is noticed at start or on a later failed write, and play goes on in memory.
#include "engine/GameObject.h"
#include "engine/Routine.h"

class SaveNotice : public Behaviour<SaveNotice> {
  public:
    float showSeconds = 6;
    void Start() override;
    void Update() override;

  private:
    Routine HideLater();
    GameObject* toast_ = nullptr;
};
