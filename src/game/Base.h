#pragma once
// The single-instance accessor: `T::Instance()` finds the one component of type T in the scene,
// or makes one on an object named after T when there is none. That object belongs to the scene
// and goes with it: kept, it would be served to every later scene in place of the one the scene
// sets up (a sound manager made on the start screen, without channels, silenced every level).
#include <string>
#include <typeinfo>

#include "engine/Engine.h"
#include "engine/Log.h"

std::string ShortTypeName(const std::type_info& type);

template <class T>
class Base : public Behaviour<T> {
  public:
    static T* Instance() {
        if (!slot_) {
            auto all = Object::FindObjectsOfType<T>();
            if (!all.empty()) Fill(all.front());
            if (all.size() > 1) {
                // The first one found serves, so callers never get null for a duplicate.
                Debug::LogError("场景中的单例脚本数量>1:" + ShortTypeName(typeid(T)));
                return slot_;
            }
        }
        if (!slot_ && Engine::HasCurrent()) {
            std::string name = ShortTypeName(typeid(T));
            if (GameObject* existing = Object::Find(name)) {
                Debug::LogError("场景中已存在单例脚本所挂载的游戏物体：" + existing->name());
            } else {
                Fill(&Object::Create(name).AddComponent<T>());
            }
        }
        return slot_;
    }

    void OnDestroy() override { Forget(); }
    ~Base() override { Forget(); }

  protected:
    Base() = default;
    Base(const Base& other) : Behaviour<T>(other) {}

  private:
    static void Fill(T* instance) {
        slot_ = instance;
        owner_ = instance;  // the base part, taken while the object is whole
    }
    // Compares base parts: in a destructor the derived part is already gone.
    void Forget() {
        if (owner_ != this) return;
        slot_ = nullptr;
        owner_ = nullptr;
    }
    static inline T* slot_ = nullptr;
    static inline const Base* owner_ = nullptr;
};
