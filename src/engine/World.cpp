/*
 * Owns the tree of game objects and runs the life cycle of their components. Active objects wake
 * when adopted, or in EndLoad if a load is under way; RunStarts then calls Start in a later frame,
 * and RunUpdates reaches only started components. Destroy and QueueComponentDestroy merely mark
 * and queue, and FlushDestroyed does the removal, so these requests do not delete components in
 * the middle of a pass over them.
 */
#include "engine/World.h"

#include <algorithm>

#include "engine/RenderState.h"
#include "engine/Time.h"

World::~World() { DestroyAll(); }

uint64_t World::frame() const { return Time::frameCount(); }

GameObject& World::CreateObject(std::string name) {
    return Adopt(std::make_unique<GameObject>(std::move(name)));
}

GameObject& World::Adopt(std::unique_ptr<GameObject> object) {
    GameObject& ref = *object;
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
    // The world is set before activation because Activate ignores objects of another world. During
    // a load the wake-up is put off to EndLoad.
    ref.SetWorldRecursive(this);
    if (loading_)
        loadedRoots_.push_back(&ref);
    else if (ref.activeInHierarchy())
        Activate(ref, frame());
    RenderState::MarkDirty();
    return ref;
}

GameObject& World::Instantiate(const GameObject& original, GameObject* parent) {
    std::unique_ptr<GameObject> copy = original.CloneTree();
    if (parent) return parent->AddChild(std::move(copy));
    return Adopt(std::move(copy));
}

GameObject& World::Instantiate(const GameObject& original, Vector3 worldPosition,
                               GameObject* parent) {
    std::unique_ptr<GameObject> copy = original.CloneTree();
    // The copy has no parent yet, so its local position is its world position; SetParent is then
    // told to keep it. Outside a load, Awake and OnEnable of an active copy run before the parent
    // is set.
    copy->SetLocalPosition(worldPosition);
    GameObject& ref = Adopt(std::move(copy));
    if (parent) ref.SetParent(parent, KeepWorldPosition::yes);
    return ref;
}

void World::EndLoad() {
    // Cleared before the hooks run, so active objects they create wake immediately.
    loading_ = false;
    std::vector<GameObject*> woken;
    woken.swap(loadedRoots_);
    for (GameObject* root : woken)
        if (byId_.count(root->id()) && root->activeInHierarchy()) Activate(*root, frame());
}

void World::Destroy(GameObject* object) {
    if (!object || object->destroyPending_ || object->world_ != this) return;
    object->destroyPending_ = true;
    // Queued by id, so an object already removed along with its parent is simply not found later.
    destroyQueue_.push_back(object->id());
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // Marks the root because UnloadScene looks only at roots.
    root->persistent_ = true;
}

// Walks depth first in tree order; pushing in reverse makes the first child come off the stack
// first. An inactive object hides its whole subtree.
GameObject* World::Find(std::string_view name) const {
    std::vector<const GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        const GameObject* at = stack.back();
        stack.pop_back();
        if (!at->activeSelf_) continue;
        if (at->name_ == name) return const_cast<GameObject*>(at);
        for (auto it = at->children_.rbegin(); it != at->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return nullptr;
}

GameObject* World::ById(uint64_t id) const {
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : it->second;
}

void World::Activate(GameObject& object, uint64_t frameNow) {
    if (!object.activeInHierarchy() || object.world_ != this) return;
    // Index loops: a hook may add components or children while we walk.
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.destroyPending_) continue;
        if (!c.awoken_) {
            // Flags are set before their hooks so that a nested Activate does not repeat them. A
            // hook that deactivates the object ends the walk.
            c.awoken_ = true;
            c.addedFrame_ = frameNow;
            c.Awake();
            if (!object.activeInHierarchy()) return;
        }
        if (c.enabled_ && !c.onEnableDone_) {
            c.onEnableDone_ = true;
            c.OnEnable();
            if (!object.activeInHierarchy()) return;
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i) Activate(*object.children_[i], frameNow);
}

void World::Deactivate(GameObject& object) {
    for (size_t i = 0; i < object.components_.size(); ++i) {
        Component& c = *object.components_[i];
        if (c.onEnableDone_) {
            c.onEnableDone_ = false;
            c.OnDisable();
        }
    }
    for (size_t i = 0; i < object.children_.size(); ++i)
        if (object.children_[i]->activeSelf_) Deactivate(*object.children_[i]);
}

void World::CollectUpdatable(GameObject& object, std::vector<Component*>& out) const {
    if (!object.activeSelf_) return;
    for (const auto& c : object.components_) out.push_back(c.get());
    for (const auto& child : object.children_) CollectUpdatable(*child, out);
}

// A component woken in frame 10 has addedFrame_ 10 and starts in frame 11 at the earliest. The
// list is gathered first, so objects created by a Start wait for a later call.
void World::RunStarts(uint64_t frameNow) {
    std::vector<Component*> all;
    for (const auto& root : roots_) CollectUpdatable(*root, all);
    for (Component* c : all) {
        if (c->started_ || !c->awoken_ || c->destroyPending_ || c->addedFrame_ >= frameNow)
            continue;
        // Checked at the moment of the call, since an earlier Start may have disabled this one.
        if (!c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->Start();
    }
}

void World::RunUpdates() {
    std::vector<Component*> all;
    for (const auto& root : roots_) CollectUpdatable(*root, all);
    for (Component* c : all)
        if (c->started_ && !c->destroyPending_ && c->isActiveAndEnabled()) c->Update();
}

void World::BroadcastFocus(bool hasFocus) {
    std::vector<Component*> all;
    for (const auto& root : roots_) CollectUpdatable(*root, all);
    for (Component* c : all)
        if (c->awoken_ && !c->destroyPending_ && c->isActiveAndEnabled())
            c->OnApplicationFocus(hasFocus);
}

void World::QueueComponentDestroy(Component& component) {
    if (component.destroyPending_) return;
    component.destroyPending_ = true;
    // The owner's id is stored so that FlushDestroyed can tell that the owner, and this component
    // with it, is gone before touching the pointer.
    componentDestroyQueue_.emplace_back(component.owner_->id(), &component);
}

void World::CallOnDestroy(GameObject& object) {
    // Children get OnDestroy before their parents; components that never woke do not get it.
    for (auto& child : object.children_) CallOnDestroy(*child);
    for (auto& c : object.components_)
        if (c->awoken_) {
            c->awoken_ = false;
            c->OnDestroy();
        }
}

void World::RemoveObject(GameObject& object) {
    if (object.parent_) {
        object.parent_->DetachChild(&object).reset();
        return;
    }
    auto it = std::find_if(roots_.begin(), roots_.end(),
                           [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return;
    // Takes ownership before the erase, so the object is destroyed only after roots_ no longer
    // lists it.
    std::unique_ptr<GameObject> owned = std::move(*it);
    roots_.erase(it);
}

void World::DestroyNow(GameObject& object) {
    // OnDisable comes before OnDestroy, and both run while the object is still in the tree.
    if (object.activeInHierarchy()) Deactivate(object);
    CallOnDestroy(object);
    RemoveObject(object);
    RenderState::MarkDirty();
}

void World::FlushDestroyed() {
    // Destroy hooks may destroy more; keep going until the queues are empty.
    while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
        // The batch is moved out because hooks may queue more while it is processed.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto [ownerId, component] : components) {
            GameObject* owner = ById(ownerId);
            if (!owner) continue;
            if (component->onEnableDone_) component->OnDisable();
            if (component->awoken_) component->OnDestroy();
            // (a copy: a structured binding cannot be captured by every compiler we build with)
            std::erase_if(owner->components_,
                          [target = component](const auto& c) { return c.get() == target; });
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (uint64_t id : objects)
            if (GameObject* object = ById(id)) DestroyNow(*object);
    }
}

void World::UnloadScene() {
    // Ids are collected first because DestroyNow changes roots_.
    std::vector<uint64_t> doomed;
    for (const auto& root : roots_)
        if (!root->persistent_) doomed.push_back(root->id());
    for (uint64_t id : doomed)
        if (GameObject* object = ById(id)) DestroyNow(*object);
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}

// Persistent objects go too, unlike in UnloadScene.
void World::DestroyAll() {
    while (!roots_.empty()) DestroyNow(*roots_.back());
    destroyQueue_.clear();
    componentDestroyQueue_.clear();
}
