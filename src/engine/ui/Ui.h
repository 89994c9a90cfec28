#pragma once
// Widgets of the UI canvas, in reference pixels of the game's canvas, y up. A widget's object
// position places its pivot relative to its anchors in the parent's rect (with the default anchors
// and pivot: its centre relative to the parent's centre). Later siblings draw on top.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/RenderState.h"
#include "engine/Resources.h"

template <class... Args>
class UiEvent {
  public:
    using Handler = std::function<void(Args...)>;
    void AddListener(Handler h) { handlers_.push_back(std::move(h)); }
    void RemoveAllListeners() { handlers_.clear(); }
    size_t listenerCount() const { return handlers_.size(); }
    void Invoke(Args... args) {
        auto copy = handlers_;  // a handler may rewire the event
        for (auto& h : copy) h(args...);
    }

  private:
    std::vector<Handler> handlers_;
};

class Canvas : public Behaviour<Canvas> {
  public:
    int sortingOrder = 0;  // higher canvases draw above and take presses first
    Vector2 referenceResolution;  // zero: the game's reference size
};

class RectTransform : public Behaviour<RectTransform> {
  public:
    RectTransform() = default;
    explicit RectTransform(Vector2 s) : size(s) {}
    Vector2 size{100, 100};  // with stretched anchors: added to the span between them
    // 0..1 of the parent rect; equal anchors pin the pivot to one point of it.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};  // 0..1 of the own rect; the object's position places this point
    // The widget's rectangle in canvas coordinates (centre origin, y up), scale included.
    Rect CanvasRect() const;
    // The rect's height or width as anchors and size make it, before any scale.
    Vector2 RectSize() const;
};

enum class TextAlign { left, center, right };
enum class TextVerticalAlign { top, middle, bottom };

class Text : public Behaviour<Text> {
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string t);
    int fontSize = 48;
    Color color = Color::white();
    bool outline = false;
    Color outlineColor = Color::black();
    TextAlign alignment = TextAlign::center;
    bool raycastTarget = false;
    bool bold = false;
    TextVerticalAlign verticalAlignment = TextVerticalAlign::middle;
    bool wrap = false;  // break lines inside the rect's width
    float outlineWidth = 2;
    bool shadow = false;
    Color shadowColor = Color{0, 0, 0, 0.5f};
    Vector2 shadowOffset{0, -4};  // reference pixels, y up
    float lineSpacing = 1;        // multiple of the font's line height

  private:
    std::string text_;
};

enum class FillMethod { none, horizontal, vertical };
enum class ImageType { simple, sliced };

class Image : public Behaviour<Image> {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::none;
    float fillAmount = 1;
    bool preserveAspect = false;
    ImageType type = ImageType::simple;  // sliced: nine-slice by the sprite's border
    float cornerRadius = 0;              // reference pixels of a rounded mask
    // Fills the rect with the picture at its own aspect ratio, cutting off what overflows (for
    // backdrops stretched over windows of any shape).
    bool cover = false;
    void SetSprite(const Sprite* s) {
        sprite = s;
        RenderState::MarkDirty();
    }
    void SetColor(Color c) {
        color = c;
        RenderState::MarkDirty();
    }
};

class RawImage : public Behaviour<RawImage> {
  public:
    const Texture* texture = nullptr;
    Color color = Color::white();
    bool raycastTarget = true;
    float cornerRadius = 0;
};

// Pressed: darker and shrunk to 0.95, eased back on release. Under a mouse pointer: grown a little,
// so a desktop player sees what a click would press (a finger never hovers). Not interactable:
// greyed, and a press on it does nothing (nor reaches what lies below).
class Button : public Behaviour<Button> {
  public:
    static constexpr float pressedScale = 0.95f;
    static constexpr float hoveredScale = 1.04f;
    bool interactable = true;
    UiEvent<> onClick;
    bool pressed = false;  // held down right now
    bool hovered = false;  // a mouse pointer is over it
    float visualScale() const { return scale_; }
    bool animating() const { return t_ < duration_; }
    void Update() override;
    void OnDisable() override;

  private:
    float scale_ = 1, from_ = 1, to_ = 1, t_ = 0, duration_ = 0;
};

class Slider : public Behaviour<Slider> {
  public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    bool interactable = true;
    UiEvent<float> onValueChanged;
    float value() const { return value_; }
    void SetValue(float v);  // clamps, rounds for whole numbers, notifies on change
    void SetValueWithoutNotify(float v);
    float normalizedValue() const;
    // Child paths of the parts the slider moves, when present.
    std::string fillPath = "Fill Area/Fill";
    std::string handlePath = "Handle Slide Area/Handle";
    void Refresh();  // lays the fill and handle out for the value

  private:
    float Clean(float v) const;
    float value_ = 0;
};

enum class ScrollDirection { vertical, horizontal };

// A track with a handle. The handle is the child at `handlePath` when there is one (its anchors are
// set to its share of the track), else the backend draws a rounded one.
class Scrollbar : public Behaviour<Scrollbar> {
  public:
    ScrollDirection direction = ScrollDirection::vertical;
    float value = 0;    // 0..1; vertical 1 is the top
    float size = 0.2f;  // handle's share of the track
    UiEvent<float> onValueChanged;
    bool interactable = true;
    std::string handlePath = "Sliding Area/Handle";
    Color handleColor = Color{0, 0, 0, 0.3f};  // of the drawn handle
    void Set(float value, float size);         // lays the handle out
    // The handle's share of a track rect (any coordinates with y up).
    Rect HandleIn(const Rect& track) const;
};

// Clips its content to its own rectangle and scrolls it by dragging; with inertia it glides on
// after a flick, and with elasticity its ends stretch and spring back.
class ScrollRect : public Behaviour<ScrollRect> {
  public:
    std::string contentPath = "Viewport/Content";
    bool vertical = true;
    bool horizontal = false;
    GameObject* content() const;
    // 1 shows the top (or left) end, 0 the bottom (or right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    // 0 shows the left end, 1 the right end.
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float v);
    // The scroll view whose `scrollbarPath` names this bar, if any.
    static ScrollRect* Owning(const Scrollbar& bar);
    void ScrollBy(Vector2 canvasDelta);  // clamped to the ends
    // Canvas units one notch of a mouse wheel scrolls: about a third of a level chooser row.
    static constexpr float wheelStep = 200;
    // Turning the wheel towards the player shows what lies further down (or right); a list that
    // only scrolls sideways takes the usual up-and-down wheel as well.
    void Wheel(Vector2 notches);
    std::string scrollbarPath;           // optional: a Scrollbar kept in step
    bool inertia = false;                // keeps moving after a drag, slowing down
    float decelerationRate = 0.135f;     // share of the speed left after one second
    float elasticity = 0;                // seconds to spring back past an end; 0: hard stop

    // A drag by the player, in canvas units.
    void BeginDrag();
    void Drag(Vector2 canvasDelta);
    void EndDrag();
    bool dragging() const { return dragging_; }
    // A press on the list: a glide stops where it is. Answers whether it was gliding fast enough
    // to slide another entry under the finger.
    bool Catch();
    bool moving() const;
    Vector2 velocity() const { return velocity_; }
    void Update() override;
    void OnDisable() override;

  private:
    void MoveAxis(int axis, float newOffset);
    void Settle(int axis, float dt);
    void SyncScrollbar();
    bool dragging_ = false;
    bool touched_ = false;  // dragged since shown: only then do the ends spring
    Vector2 velocity_{}, spring_{}, raw_{};
};

// Insets its object's rect to the window's safe area.
class SafeArea : public Behaviour<SafeArea> {};

class CanvasGroup : public Behaviour<CanvasGroup> {
  public:
    float alpha = 1;  // multiplies the alpha of everything below
    bool interactable = true;
    bool blocksRaycasts = true;
};

enum class ChildAlignment {
    upperLeft,
    upperCenter,
    upperRight,
    middleLeft,
    middleCenter,
    middleRight,
    lowerLeft,
    lowerCenter,
    lowerRight
};

// Stacks the active children top-down; the object's height follows its content.
class VerticalLayoutGroup : public Behaviour<VerticalLayoutGroup> {
  public:
    float spacing = 0;
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        constexpr bool operator==(const Padding&) const = default;
    } padding;
    ChildAlignment childAlignment = ChildAlignment::upperCenter;
    void Rebuild();  // places the children now
    void Update() override { Rebuild(); }
};

// Shows its panel with an eased scale-and-fade, in real time (panels open while the game is
// paused). The child at `backdropPath` (a dim layer over the screen behind) keeps its size and only
// fades. Hiding takes effect at once for the game (hooks stop, presses pass); only its picture
// shrinks and fades out for a moment. A panel hidden and shown again in one frame (the way screens
// refresh a panel) does neither.
class PanelTransition : public Behaviour<PanelTransition> {
  public:
    static constexpr float startScale = 0.9f;
    static constexpr float closeShare = 0.75f;  // closing takes this share of the duration
    float duration = 0.2f;
    std::string backdropPath;  // a direct child, or none
    float scale() const { return startScale + (1 - startScale) * Openness(); }
    bool IsBackdrop(const GameObject& child) const;
    float alpha() const { return Openness(); }
    bool running() const { return running_; }
    bool closing() const { return closing_; }
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;
    // Hidden panels run no hooks: the frame loop moves their closing on.
    static void TickClosing(float dt);
    static bool AnyClosing();

  private:
    float Openness() const;
    void StopClosing();
    float t_ = 0;
    bool running_ = false;
    bool closing_ = false;
    uint64_t shownAtDrawn_ = 0;  // the count of frames drawn when it was shown
    uint64_t hiddenFrame_ = UINT64_MAX;
};

// A burst of sprite particles flying out from the object and fading. Its lengths are those of where
// it is drawn: reference pixels on a canvas, world units in the world.
class ParticleEffect : public Behaviour<ParticleEffect> {
  public:
    const Sprite* sprite = nullptr;
    int count = 24;
    float lifetime = 1.0f;
    float speed = 300;  // reference pixels per second
    float particleSize = 40;
    Color startColor = Color::Hex(0xffe066);
    Color endColor = Color::Hex(0xff8c42, 0);
    float gravity = -400;
    bool playOnAwake = false;  // plays whenever shown
    int sortingOrder = 0;      // in the world: among sprites and lines
    void OnEnable() override;
    void Play();
    void Stop();
    bool isPlaying() const { return playing_; }
    void Update() override;

    struct Particle {
        Vector2 position, velocity;
        float age = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    std::vector<Particle> particles_;
    bool playing_ = false;
};
