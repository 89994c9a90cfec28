/*
 * Keeps the tree of scene objects: ownership, world membership, active state and transforms. A
 * child is owned by its parent's list and a root by the world's, so moving an object means taking
 * its unique_ptr out of one list and putting it in another. World positions and scales are not
 * stored but worked out up the parent chain on each call. Changes that can alter the picture mark
 * the render state dirty, and the world is told to activate or deactivate objects only once it is
 * no longer loading.
 */
#include "engine/GameObject.h"

#include <algorithm>
#include <atomic>

#include "engine/RenderState.h"
#include "engine/World.h"

namespace {
// Ids start at 1, and the atomic counter keeps them distinct even when threads create objects at
// the same time.
std::atomic<uint64_t> g_nextId{1};
}

GameObject::GameObject(std::string name) : id_(g_nextId++), name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children and components go first, so nothing outlives the object it points to.
    children_.clear();
    components_.clear();
    if (world_) world_->Unregister(*this);
}

// Each step takes the first child with the segment's name and never goes back: with two children
// "a", "a/b" fails if only the second has a "b". An empty path gives this object, and inactive
// children are found too.
GameObject* GameObject::Find(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        size_t slash = path.find('/');
        std::string_view segment = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (const auto& child : at->children_)
            if (child->name_ == segment) {
                next = child.get();
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject& GameObject::CreateChild(std::string name) {
    return AddChild(std::make_unique<GameObject>(std::move(name)));
}

GameObject& GameObject::AddChild(std::unique_ptr<GameObject> child) {
    // Taken before the move below, which leaves `child` null.
    GameObject& ref = *child;
    child->parent_ = this;
    children_.push_back(std::move(child));
    if (world_) {
        ref.SetWorldRecursive(world_);
        // The parent and world links are set by now, and activeInHierarchy needs the parent.
        // During loading, activation is not started here.
        if (!world_->loading() && ref.activeInHierarchy()) world_->Activate(ref, world_->frame());
    }
    RenderState::MarkDirty();
    return ref;
}

// The detached object keeps its world_ pointer and registration; SetParent relies on that when it
// hands the object to its new owner.
std::unique_ptr<GameObject> GameObject::DetachChild(GameObject* child) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    children_.erase(it);
    owned->parent_ = nullptr;
    return owned;
}

void GameObject::SetParent(GameObject* newParent, KeepWorldPosition keep) {
    if (newParent == parent_ || newParent == this) return;
    // Read while the old parent is still linked, since the position is worked out through it.
    Vector3 worldPos = position();
    std::unique_ptr<GameObject> self;
    if (parent_) {
        self = parent_->DetachChild(this);
    } else if (world_) {
        auto& roots = world_->roots_;
        auto it = std::find_if(roots.begin(), roots.end(),
                               [&](const auto& r) { return r.get() == this; });
        if (it == roots.end()) return;
        self = std::move(*it);
        roots.erase(it);
    } else {
        return;  // a free object has no owner to take it from
    }
    // Moving does not change whether the object is shown in this simple hierarchy of ours, so
    // no lifecycle hooks run; only the owner changes.
    if (newParent) {
        self->parent_ = newParent;
        newParent->children_.push_back(std::move(self));
        if (newParent->world_ && newParent->world_ != world_) SetWorldRecursive(newParent->world_);
    } else if (world_) {
        world_->roots_.push_back(std::move(self));
    }
    // Converts the saved position to the new parent's space. The local scale is left alone, so the
    // size in the world can change.
    if (keep == KeepWorldPosition::yes) SetPosition(worldPos);
    RenderState::MarkDirty();
}

void GameObject::SetWorldRecursive(World* world) {
    if (world_ == world) {
        // The subtree is walked even when this object already belongs to the world, since a
        // descendant may not.
        for (auto& c : children_) c->SetWorldRecursive(world);
        return;
    }
    if (world_) world_->Unregister(*this);
    world_ = world;
    if (world_) world_->Register(*this);
    for (auto& c : children_) c->SetWorldRecursive(world);
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* at = this; at; at = at->parent_)
        if (!at->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) return;
    bool was = activeInHierarchy();
    activeSelf_ = active;
    bool now = activeInHierarchy();
    RenderState::MarkDirty();
    // Under an inactive parent `was` and `now` are both false: the flag changes, but the world has
    // nothing to do.
    if (!world_ || world_->loading() || was == now) return;
    if (now)
        world_->Activate(*this, world_->frame());
    else
        world_->Deactivate(*this);
}

void GameObject::SetLocalPosition(Vector3 p) {
    if (p == localPosition_) return;
    localPosition_ = p;
    RenderState::MarkDirty();
}

// With a parent at x = 10 and scale 2, a local x of 3 gives 10 + 3 * 2 = 16.
Vector3 GameObject::position() const {
    if (!parent_) return localPosition_;
    return parent_->position() + localPosition_.Scaled(parent_->lossyScale());
}

void GameObject::SetPosition(Vector3 p) {
    if (!parent_) return SetLocalPosition(p);
    Vector3 s = parent_->lossyScale();
    Vector3 rel = p - parent_->position();
    // Undoes position(): (16 - 10) / 2 = 3. An axis with zero scale cannot be undone, so its local
    // value becomes 0 instead of infinity.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    SetLocalPosition({div(rel.x, s.x), div(rel.y, s.y), div(rel.z, s.z)});
}

void GameObject::SetLocalScale(Vector3 s) {
    if (s == localScale_) return;
    localScale_ = s;
    RenderState::MarkDirty();
}

Vector3 GameObject::lossyScale() const {
    return parent_ ? parent_->lossyScale().Scaled(localScale_) : localScale_;
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& ref = *component;
    // The owner is set before the world activates the object, so the component can already reach
    // its siblings.
    ref.owner_ = this;
    components_.push_back(std::move(component));
    if (world_ && !world_->loading() && activeInHierarchy())
        world_->Activate(*this, world_->frame());
}

void GameObject::DestroyComponent(Component* component) {
    // A null component or one owned by another object is ignored.
    if (!component || component->owner_ != this) return;
    if (world_) {
        world_->QueueComponentDestroy(*component);
        return;
    }
    std::erase_if(components_, [&](const auto& c) { return c.get() == component; });
}

// Links the copies directly rather than through AddChild or Attach, so no world is involved. The
// copies get ids of their own, and persistent_ is not carried over.
std::unique_ptr<GameObject> GameObject::CloneTree() const {
    auto copy = std::make_unique<GameObject>(name_);
    copy->localPosition_ = localPosition_;
    copy->localScale_ = localScale_;
    copy->activeSelf_ = activeSelf_;
    for (const auto& c : components_) {
        // A component already waiting to be destroyed must not come back to life in the copy.
        if (c->destroyPending_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->owner_ = copy.get();
        copy->components_.push_back(std::move(cc));
    }
    for (const auto& child : children_) {
        auto cc = child->CloneTree();
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
    }
    return copy;
}
