#pragma once
// The objects of the running scene and of the objects that persist across scene loads.
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/GameObject.h"

class World {
    friend class GameObject;

  public:
    World() = default;
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    GameObject& CreateObject(std::string name);
    GameObject& Adopt(std::unique_ptr<GameObject> object);
    // A deep copy of `original` (a template or a live object) placed at the root or under `parent`.
    GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    GameObject& Instantiate(const GameObject& original, Vector3 worldPosition,
                            GameObject* parent = nullptr);
    // Takes effect at the end of the frame.
    void Destroy(GameObject* object);
    void DontDestroyOnLoad(GameObject& object);

    // Scene-wide lookups see active objects only, in hierarchy order.
    GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        std::vector<T*> all;
        for (const auto& root : roots_) root->GetComponentsInChildren(all);
        return all.empty() ? nullptr : all.front();
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> all;
        for (const auto& root : roots_) root->GetComponentsInChildren(all);
        return all;
    }
    GameObject* ById(uint64_t id) const;
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }

    // Objects made between BeginLoad and EndLoad wake up together once the whole scene exists.
    void BeginLoad() { loading_ = true; }
    void EndLoad();
    // Destroys every root object that is not marked to persist, at once.
    void UnloadScene();
    // Destroys every object, persistent ones too.
    void DestroyAll();

    // Frame passes, called by the engine.
    void RunStarts(uint64_t frame);
    void RunUpdates();
    void FlushDestroyed();
    void BroadcastFocus(bool hasFocus);

    // Internal: lifecycle on show, hide and attach.
    void Activate(GameObject& object, uint64_t frame);
    void Deactivate(GameObject& object);
    void Register(GameObject& object) { byId_[object.id()] = &object; }
    void Unregister(GameObject& object) { byId_.erase(object.id()); }
    void QueueComponentDestroy(Component& component);
    bool loading() const { return loading_; }
    uint64_t frame() const;

  private:
    void CollectUpdatable(GameObject& object, std::vector<Component*>& out) const;
    void DestroyNow(GameObject& object);
    void CallOnDestroy(GameObject& object);
    void RemoveObject(GameObject& object);

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::unordered_map<uint64_t, GameObject*> byId_;
    std::vector<uint64_t> destroyQueue_;
    std::vector<std::pair<uint64_t, Component*>> componentDestroyQueue_;
    std::vector<GameObject*> loadedRoots_;
    bool loading_ = false;
};
