#pragma once
// Fits a panel's list to its rows: the list (`listPath`, a scroll view under the panel) and its
// card (`bodyPath`: the list's ancestor or its sibling) are only as tall as the rows need, up to
// the height their layout gives them, and the list's scrollbar shows only when there is
// something to scroll.
#include <string>

#include "engine/GameObject.h"
#include "engine/Math.h"

class RectTransform;

class PanelFit : public Behaviour<PanelFit> {
  public:
    std::string listPath;
    std::string bodyPath;
    // The height (in the list's units) the list keeps however few its rows: a card shrunk to a
    // row or two would leave what lies under the panel's middle (a button) peeking out below.
    float minListHeight = 0;
    void OnEnable() override;
    void Update() override;

  private:
    struct Sized {
        RectTransform* rect = nullptr;
        Vector2 base;  // the size its file gives
    };
    void Resolve();
    void Fit();
    Sized list_, body_;
    bool listInBody_ = false;
    bool resolved_ = false;
};
