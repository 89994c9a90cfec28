#pragma once
// The link rules: can two cells be joined by a path of at most two turns through empty cells of
// the padded grid, and where are its turn points. They ask ItemManager's board on every call and
// give the turns as the world positions of the cells' markers.
#include "engine/GameObject.h"
#include "engine/Math.h"

class JudgeRules_Base : public Component {
  public:
    bool X_Link(int x1, int x2, int y2) const;
    bool Y_Link(int x1, int y1, int y2) const;
    bool OneCornerLink(int x1, int y1, int x2, int y2, Vector3& z1) const;
    bool TwoCornerLink(int x1, int y1, int x2, int y2, Vector3& z1, Vector3& z2) const;
    Vector3 SetPos(int x, int y, Vector3 pos) const;
    bool OneCornerLink(int x1, int y1, int x2, int y2) const;
    bool TwoCornerLink(int x1, int y1, int x2, int y2) const;

  protected:
    JudgeRules_Base() = default;
    JudgeRules_Base(const JudgeRules_Base& other) : Component(other) {}
};
