#pragma once
// Behaviour attached to a scene object. Hooks run in this order: Awake (on creation), OnEnable
// (when shown), Start (before the first Update; next frame for objects made during a frame),
// Update (every frame), OnDisable (when hidden), OnDestroy. Hooks of hidden objects do not run.
#include <cstdint>
#include <memory>

#include "engine/Routine.h"

class GameObject;

class Component {
  public:
    virtual ~Component();
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait; it then resumes between frames and stops when
    // this component is destroyed.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // The application lost (false) or regained (true) the focus, or went to the background.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}

    virtual std::unique_ptr<Component> Clone() const = 0;

  protected:
    Component() = default;
    // Copies keep the settings; lifecycle state starts afresh.
    Component(const Component& other) : enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class World;
    GameObject* owner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool onEnableDone_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    uint64_t addedFrame_ = 0;
};

// Derive game components from Behaviour<Self> (or Behaviour<Self, SomeComponentBase>) so that
// templates can copy them.
template <class Self, class Parent = Component>
class Behaviour : public Parent {
  public:
    std::unique_ptr<Component> Clone() const override {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};
