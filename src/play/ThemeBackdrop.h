#pragma once
// The level's theme picture drawn as a canvas backdrop that covers the whole window, whatever its
// shape. The board code keeps setting the picture on the world sprite "ThemeSprite"; this mirrors
// it onto the canvas image and keeps the world sprite itself from drawing.
#include "engine/Component.h"

class Sprite;

class ThemeBackdrop : public Behaviour<ThemeBackdrop> {
  public:
    void Update() override;

  private:
    const Sprite* shown_ = nullptr;
    uint64_t source_ = 0;
};
