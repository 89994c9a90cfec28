#pragma once
// Small helpers of the level screen: the screens' logged widget lookups under its name, and show,
// hide, text and click-handler changes that tolerate a missing widget.
#include <string>
#include <string_view>

#include "engine/GameObject.h"
#include "engine/ui/Ui.h"
#include "screens/ScreenLookup.h"

namespace level_ui {

inline GameObject* Child(const GameObject* under, std::string_view path) {
    return screens::FindChild(under, path, "UIManager");
}

template <class T>
T* Widget(const GameObject* under, std::string_view path) {
    return screens::FindWidget<T>(under, path, "UIManager");
}

inline GameObject* ObjectOf(const Component* c) { return c ? &c->gameObject() : nullptr; }
inline GameObject* ParentOf(const Component* c) { return c ? c->gameObject().parent() : nullptr; }

inline void Show(GameObject* o, bool shown) { screens::SetShown(o, shown); }
inline void Show(const Component* c, bool shown) { Show(ObjectOf(c), shown); }
inline bool Shown(const GameObject* o) { return screens::IsShown(o); }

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
