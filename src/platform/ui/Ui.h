#pragma once
// Widgets of the UI canvas. A widget's object position is in reference pixels (1242 x 2208 canvas),
// relative to its parent's centre, y up; `RectTransform::size` gives its extent. Later siblings
// draw on top.
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/RenderState.h"
#include "platform/Resources.h"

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
};

class RectTransform : public Behaviour<RectTransform> {
  public:
    RectTransform() = default;
    explicit RectTransform(Vector2 s) : size(s) {}
    Vector2 size{100, 100};
    // The widget's rectangle in canvas coordinates (centre origin, y up), scale included.
    Rect CanvasRect() const;
};

enum class TextAlign { left, center, right };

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

  private:
    std::string text_;
};

enum class FillMethod { none, horizontal, vertical };

class Image : public Behaviour<Image> {
  public:
    const Sprite* sprite = nullptr;
    Color color = Color::white();
    bool raycastTarget = true;
    FillMethod fillMethod = FillMethod::none;
    float fillAmount = 1;
    bool preserveAspect = false;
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
};

class Button : public Behaviour<Button> {
  public:
    bool interactable = true;
    UiEvent<> onClick;
    bool pressed = false;  // held down right now (drawn darker)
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

class Scrollbar : public Behaviour<Scrollbar> {
  public:
    ScrollDirection direction = ScrollDirection::vertical;
    float value = 0;    // 0..1
    float size = 0.2f;  // handle's share of the track
    UiEvent<float> onValueChanged;
    bool interactable = true;
};

// Clips its content to its own rectangle and scrolls it by dragging.
class ScrollRect : public Behaviour<ScrollRect> {
  public:
    std::string contentPath = "Viewport/Content";
    bool vertical = true;
    bool horizontal = false;
    GameObject* content() const;
    // 1 shows the top (or left) end, 0 the bottom (or right).
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float v);
    void ScrollBy(Vector2 canvasDelta);
    std::string scrollbarPath;  // optional: a Scrollbar kept in step
};

// A burst of sprite particles flying out from the object and fading.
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
