#pragma once
// Scene objects: a name, a parent, ordered children, a position and scale, and typed components.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Math.h"

class World;

enum class KeepWorldPosition { yes, no };
enum class IncludeInactive { yes, no };

class GameObject {
  public:
    explicit GameObject(std::string name = "GameObject");
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }

    // Hierarchy. Children are owned by their parent, root objects by the world.
    GameObject* parent() const { return parent_; }
    size_t childCount() const { return children_.size(); }
    GameObject* GetChild(size_t index) const { return children_[index].get(); }
    // Child lookup by a relative path "a/b/c"; none when a segment is missing.
    GameObject* Find(std::string_view path) const;
    GameObject& CreateChild(std::string name);
    GameObject& AddChild(std::unique_ptr<GameObject> child);
    // Moves this object (with its subtree) under `newParent`, or to the scene root when null.
    void SetParent(GameObject* newParent, KeepWorldPosition keep = KeepWorldPosition::yes);
    World* world() const { return world_; }
    bool IsInScene() const { return world_ != nullptr; }

    // Show and hide.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    // Transform: translation and scale, inherited from the parent.
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);
    Vector3 lossyScale() const;

    // Components. Lookups skip components that are waiting to be destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::no) const {
        if (inactive == IncludeInactive::no && !activeInHierarchy()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (const auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(inactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out,
                                 IncludeInactive inactive = IncludeInactive::no) const {
        if (inactive == IncludeInactive::no && !activeInHierarchy()) return;
        for (const auto& c : components_)
            if (!c->destroyPending_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (const auto& child : children_) child->GetComponentsInChildren(out, inactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Takes effect at the end of the frame in a scene, at once on a template.
    void DestroyComponent(Component* component);

    // A deep copy of this object, its subtree and every component, not yet in any scene.
    std::unique_ptr<GameObject> CloneTree() const;

    bool persistent() const { return persistent_; }
    bool destroyPending() const { return destroyPending_; }

  private:
    friend class World;
    friend class Component;
    void Attach(std::unique_ptr<Component> component);
    void SetWorldRecursive(World* world);
    std::unique_ptr<GameObject> DetachChild(GameObject* child);

    uint64_t id_;
    std::string name_;
    GameObject* parent_ = nullptr;
    World* world_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    bool activeSelf_ = true;
    bool persistent_ = false;
    bool destroyPending_ = false;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}
