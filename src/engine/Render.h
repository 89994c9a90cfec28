#pragma once
// World-space drawing: the orthographic camera, sprites, lines with a glowing line effect,
// tile hit boxes and the pick ray.
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"

enum class Arrangement { portrait, landscape };

// The canvas scaler. The reference canvas (the game's, portrait) is scaled uniformly to fit whole
// in the window, centred; the rest of the window's width or height lies beyond its edges and still
// belongs to the canvas, whose root rect is the whole window in reference units. The world camera
// frames the reference area too. While a scene asks for it (ui/CanvasScaler.h), a window wider
// than tall is arranged in landscape: the reference is turned on its side, so widgets keep their
// size against the window's height instead of shrinking to a column.
class Screen {
  public:
    // The game's reference canvas, set by the engine it configures; kept after that engine goes.
    static Vector2 ReferenceSize();
    static void SetReferenceSize(Vector2 size);
    // The reference as arranged for the window now, and for any reference and window.
    static Vector2 CanvasReference();
    static Vector2 ArrangedReference(Vector2 reference, Vector2 window);
    static Arrangement CurrentArrangement();
    // Counted: the arrangement is landscape-capable while any scene part asks for it.
    static void RequestLandscape(bool on);
    static Vector2 WindowSize();
    static Rect Viewport();      // the reference area in window pixels
    static float CanvasScale();  // window pixels per reference pixel
    // Reference canvas coordinates (origin at the centre, y up) to window pixels and back.
    static Vector2 CanvasToScreen(Vector2 canvas);
    static Vector2 ScreenToCanvas(Vector2 screen);
    // The whole window in canvas coordinates (x, y: the lower-left corner).
    static Rect CanvasRect();
    // The part of the window clear of notches and rounded corners, in canvas coordinates. Desktops
    // have no insets; a phone backend (or a test) sets them in window pixels.
    static Rect SafeCanvasRect();
    static void SetSafeAreaInsets(float left, float top, float right, float bottom);
};

class Camera : public Behaviour<Camera> {
  public:
    float orthographicSize = 5;  // half the view height in world units
    Color backgroundColor = Color::Hex(0x1e2a3a);
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
};

class SpriteRenderer : public Behaviour<SpriteRenderer> {
  public:
    const Sprite* sprite() const { return sprite_; }
    // Takes the picture's natural size unless a size was set by hand.
    void SetSprite(const Sprite* sprite);
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size);
    Color color() const { return color_; }
    void SetColor(Color c);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

  private:
    const Sprite* sprite_ = nullptr;
    Vector2 size_{1, 1};
    bool sizeSet_ = false;
    Color color_ = Color::white();
    int sortingOrder_ = 0;
};

class LineRenderer : public Behaviour<LineRenderer> {
  public:
    int positionCount() const { return static_cast<int>(points_.size()); }
    void SetPositionCount(int count);
    void SetPosition(int index, Vector3 p);
    Vector3 GetPosition(int index) const;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    Color color = Color::white();
    const Material* material = nullptr;
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);

  private:
    std::vector<Vector3> points_{2};
    int sortingOrder_ = 0;
};

// Drives the line renderer of its object between a start and an end point. With no subdivision
// and no jitter it is a plain straight segment, redrawn every `duration` seconds.
class LightningLine : public Behaviour<LightningLine> {
  public:
    Vector3 startPosition{};
    Vector3 endPosition{};
    int generations = 1;     // subdivisions: 1 draws one straight segment
    float chaosFactor = 0;   // sideways jitter
    float duration = 0.05f;  // refresh period in seconds
    int rows = 1, columns = 1;
    void Update() override;
    void Refresh();

  private:
    float sinceRefresh_ = 0;
};

// A tile hit box: an axis-aligned box around the object's position, scaled with the object.
class HitBox : public Behaviour<HitBox> {
  public:
    Vector2 size{1, 1};
    Vector2 offset{};
    bool Contains(Vector3 worldPoint) const;
};

class Picking {
  public:
    // The object of the nearest enabled hit box under the screen point, or none. A press that a
    // widget shown above the board took hits nothing.
    static GameObject* Raycast(const Camera& camera, Vector2 screen);
};
