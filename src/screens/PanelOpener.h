#pragma once
// Scene wiring for a button that only opens a panel: the panel is found by name among the
// children of the button's nearest ancestor that has one so named.
#include <string>

#include "engine/GameObject.h"

class PanelOpener : public Behaviour<PanelOpener> {
  public:
    std::string panel;
    void Awake() override;

  private:
    GameObject* FindPanel() const;
};
