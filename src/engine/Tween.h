#pragma once
// Tweens of an object's position and scale. A tween is removed ("killed") right after it
// completes, or when killed early; its kill callback runs then. Scaled time drives them, and
// tweens whose object is gone are dropped without their callback. When tweens of one object
// overlap, the one started last owns the axes it moves: older ones keep their timing (and their
// callbacks) but stop writing those axes, so the last one started decides where the object ends.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/Math.h"

class GameObject;

enum class Ease { linear, outQuad, inQuad, inOutQuad, outBack };
enum class TweenProperty {
    position,
    localPosition,
    positionX,
    localPositionX,
    positionY,
    localPositionY,
    localScale
};
enum class Complete { no, yes };

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    // Runs when the tween is removed: right after it completes, or when it is killed.
    TweenHandle& OnKill(std::function<void()> callback);
    TweenHandle& SetEase(Ease ease);
    void Kill(Complete complete = Complete::no);
    bool IsActive() const;
    uint64_t id() const { return id_; }

  private:
    uint64_t id_ = 0;
};

class Tweens {
  public:
    static TweenHandle Move(GameObject& target, Vector3 to, float duration);
    static TweenHandle LocalMove(GameObject& target, Vector3 to, float duration);
    static TweenHandle MoveX(GameObject& target, float x, float duration);
    static TweenHandle LocalMoveX(GameObject& target, float x, float duration);
    static TweenHandle MoveY(GameObject& target, float y, float duration);
    static TweenHandle LocalMoveY(GameObject& target, float y, float duration);
    static TweenHandle Scale(GameObject& target, Vector3 to, float duration);
    static TweenHandle Scale(GameObject& target, float to, float duration) {
        return Scale(target, {to, to, to}, duration);
    }
    // Kills every tween of the object; returns how many.
    static int Kill(GameObject& target, Complete complete = Complete::no);
    static size_t ActiveCount();
};

class TweenManager {
  public:
    struct Data {
        uint64_t id = 0;
        uint64_t target = 0;
        TweenProperty property = TweenProperty::position;
        Vector3 to{};
        Vector3 from{};
        bool started = false;
        float duration = 0;
        float elapsed = 0;
        Ease ease = Ease::outQuad;
        std::function<void()> onKill;
        bool dead = false;
        unsigned axes = 0;  // bit 0 x, 1 y, 2 z: the axes this tween still writes
    };

    uint64_t Add(uint64_t target, TweenProperty property, Vector3 to, float duration);
    Data* Get(uint64_t id);
    void Kill(uint64_t id, Complete complete);
    int KillTarget(uint64_t target, Complete complete);
    void Update(float deltaTime);
    size_t ActiveCount() const;
    void Clear() { tweens_.clear(); }

  private:
    void Apply(Data& t, GameObject& object, float progress);
    void Finish(std::vector<Data>& finished);
    std::vector<Data> tweens_;
    uint64_t nextId_ = 1;
};

float Evaluate(Ease ease, float t);
