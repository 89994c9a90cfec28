/*
 * Resolves widgets by child path and reports a miss with the screen's name. It also moves
 * scrollbars and parses integers.
 */
#include "screens/ScreenLookup.h"

#include <charconv>

#include "engine/Log.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"

namespace screens {

GameObject* FindChild(const GameObject* root, std::string_view path, std::string_view owner) {
    GameObject* o = root ? root->Find(path) : nullptr;
    if (!o) Debug::LogError(std::string(owner) + ": no object \"" + std::string(path) + "\"");
    return o;
}

void ReportMissingComponent(std::string_view owner, std::string_view path) {
    Debug::LogError(std::string(owner) + ": \"" + std::string(path) +
                    "\" lacks the widget it needs");
}

}  // namespace screens

namespace screens {

// The value is assigned to a plain field, so listeners are invoked by hand. A null bar still lets
// the view move, and inactive views are searched too.
void SetScrollbar(Scrollbar* bar, const GameObject* panel, float value) {
    if (bar) {
        bar->value = value;
        bar->onValueChanged.Invoke(value);
    }
    if (ScrollRect* view =
            panel ? panel->GetComponentInChildren<ScrollRect>(IncludeInactive::yes) : nullptr)
        view->SetVerticalNormalizedPosition(value);
    RenderState::MarkDirty();
}

int ParseInt(std::string_view text, int fallback) {
    int v = fallback;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    // "12" gives 12, but "12x" stops before the end and gives the fallback, as do empty and
    // overflowing text.
    return ec == std::errc{} && end == text.data() + text.size() ? v : fallback;
}

}  // namespace screens
