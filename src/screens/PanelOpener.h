#pragma once
// Scene wiring for a button that opens a panel: the panel is found by name among the children of
// the button's nearest ancestor that has one so named. The button may carry a news dot: a flag in
// the preference store (`newsKey`) that shows the child `newsDot` while set and that the press
// clears; the screen holding the button is then shown afresh, so that every dot on it (another
// button may show the same flag) and its texts follow at once.
#include <string>

#include "engine/GameObject.h"

class PanelOpener : public Behaviour<PanelOpener> {
  public:
    std::string panel;
    std::string newsKey;  // empty: the button carries no news
    std::string newsDot;  // a child of the button; empty: the press clears the flag, shows none
    std::string openLog;  // a debug line written once the panel is open
    void Awake() override;
    void OnEnable() override;

  private:
    struct Found {
        GameObject* panel = nullptr;
        GameObject* screen = nullptr;  // the panel's sibling that holds this button
    };
    Found FindPanel() const;
    void Open();
};
