#pragma once
// What a scene asks of the canvas scaler, and the widgets it arranges for a landscape window.
#include <optional>

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Render.h"

// A scene with one that allows landscape is arranged in landscape in a window wider than tall
// (Screen: the reference turned on its side); without one, every window shows the portrait
// canvas. Phones and phone-shaped windows are taller than wide, so they stay as they are.
class CanvasScaler : public Behaviour<CanvasScaler> {
  public:
    bool landscape = false;
    void OnEnable() override;
    void OnDisable() override;

  private:
    bool asked_ = false;
};

// A widget's place in the landscape arrangement: what it sets replaces, in landscape, the rect
// transform's value or the object's position or scale authored for portrait, and goes back to it
// in portrait; what it leaves unset it never touches. Applied when the widget is shown and
// whenever the arrangement changes.
class LandscapeLayout : public Behaviour<LandscapeLayout> {
  public:
    std::optional<Vector2> anchorMin, anchorMax, pivot, size;
    std::optional<Vector3> position;
    std::optional<float> scale;
    void OnEnable() override { Follow(); }
    void Start() override { Follow(); }
    void Update() override { Follow(); }
    // Arranges the widget for the arrangement in force, if it is not already.
    void Follow();

  private:
    struct Placement {
        Vector2 anchorMin, anchorMax, pivot, size;
        Vector3 position, scale;
    };
    Placement Current() const;
    void Put(const Placement& p);
    std::optional<Placement> portrait_;
    std::optional<Arrangement> arranged_;
};
