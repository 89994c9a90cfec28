#pragma once
// Small helpers of the level screen: widget lookups that log a broken layout instead of failing,
// and show, hide and text changes that tolerate a missing widget.
#include <string>
#include <string_view>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Ui.h"

namespace level_ui {

inline GameObject* Child(const GameObject* under, std::string_view path) {
    GameObject* o = under ? under->Find(path) : nullptr;
    if (!o)
        Debug::LogError("UIManager: no object \"" + std::string(path) + "\" under \"" +
                        (under ? under->name() : std::string("(missing)")) + "\"");
    return o;
}

template <class T>
T* Widget(const GameObject* under, std::string_view path) {
    GameObject* o = Child(under, path);
    T* t = o ? o->GetComponent<T>() : nullptr;
    if (o && !t)
        Debug::LogError("UIManager: \"" + std::string(path) +
                        "\" has no widget of the kind looked for");
    return t;
}

inline GameObject* ObjectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }
inline GameObject* ParentOf(const Component* c) { return c ? c->gameObject().parent() : nullptr; }

inline void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline void Show(const Component* c, bool shown) { Show(ObjectOf(c), shown); }
inline bool Shown(const GameObject* o) { return o && o->activeSelf(); }

inline void SetText(Text* t, std::string text) {
    if (t) t->SetText(std::move(text));
}

// Replaces every click handler of the button.
template <class F>
void Rewire(Button* b, F handler) {
    if (!b) return;
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener(std::move(handler));
}

}  // namespace level_ui
