#pragma once
// The quit confirmation that the back key opens on the start screen.
#include "engine/GameObject.h"

class QuitPanel : public Behaviour<QuitPanel> {
  public:
    void Start() override;
    void OnEnable() override;

  private:
    void OnClose();
    void OnOk();
};
