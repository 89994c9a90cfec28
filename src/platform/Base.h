#pragma once
// The single-instance accessor: `T::Instance()` finds the one component of type T in the scene,
// or makes one on a persistent object named after T when there is none.
#include <string>
#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Log.h"

std::string ShortTypeName(const std::type_info& type);

template <class T>
class Base : public Behaviour<T> {
public:
    static T* Instance() {
        if (!slot_) {
            auto all = Object::FindObjectsOfType<T>();
            if (all.size() > 1) {
                Debug::LogError("场景中的单例脚本数量>1:" + ShortTypeName(typeid(T)));
                return slot_;
            }
            if (!all.empty()) slot_ = all.front();
        }
        if (!slot_ && Engine::HasCurrent()) {
            std::string name = ShortTypeName(typeid(T));
            if (GameObject* existing = Object::Find(name)) {
                Debug::LogError("场景中已存在单例脚本所挂载的游戏物体：" + existing->name());
            } else {
                GameObject& holder = Object::Create(name);
                Object::DontDestroyOnLoad(holder);
                slot_ = &holder.AddComponent<T>();
            }
        }
        return slot_;
    }
    static bool HasInstance() { return slot_ != nullptr; }

    void OnDestroy() override { Forget(); }
    ~Base() override { Forget(); }

protected:
    Base() = default;
    Base(const Base& other) : Behaviour<T>(other) {}

private:
    void Forget() {
        if (slot_ == static_cast<T*>(this)) slot_ = nullptr;
    }
    static inline T* slot_ = nullptr;
};
