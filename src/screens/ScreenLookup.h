#pragma once
// Lookups of a screen's widgets by child path. A missing widget is a broken scene, not a reason to
// crash: it is logged once, naming the screen and the path, and the caller carries on without it.
#include <string>
#include <string_view>

#include "engine/GameObject.h"

namespace screens {

// The object at `path` under `root`, or none (logged as an error naming `owner`).
GameObject* FindChild(const GameObject* root, std::string_view path, std::string_view owner);

void ReportMissingComponent(std::string_view owner, std::string_view path);

// The component T of the object at `path` under `root`, or none (logged).
template <class T>
T* FindWidget(const GameObject* root, std::string_view path, std::string_view owner) {
    GameObject* o = FindChild(root, path, owner);
    if (!o) return nullptr;
    T* t = o->GetComponent<T>();
    if (!t) ReportMissingComponent(owner, path);
    return t;
}

// Show or hide, tolerating a missing object.
inline void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
inline bool IsShown(const GameObject* o) { return o && o->activeSelf(); }

// Child `index` of `o`, or none.
inline GameObject* ChildAt(const GameObject* o, size_t index) {
    return o && index < o->childCount() ? o->GetChild(index) : nullptr;
}

}  // namespace screens

class Scrollbar;
namespace screens {
// Moves a list's scrollbar, and the scroll view under `panel` with it (1 is the top).
void SetScrollbar(Scrollbar* bar, const GameObject* panel, float value);
// Parses a decimal integer; `fallback` when the text is not one.
int ParseInt(std::string_view text, int fallback);
}  // namespace screens
