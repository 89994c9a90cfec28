/*
 * Shrinks a panel's list and card to the height of the rows, and shows the scrollbar only when
 * they overflow. Resolve finds the widgets once and records their sizes before anything is shrunk.
 * Fit then runs on enabling and on every update, starting again from those recorded sizes so that
 * the panel can grow back when rows are added.
 */
#include "engine/ui/PanelFit.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/RenderState.h"
#include "engine/ui/Ui.h"

namespace {
// Sizes closer than this are the same: no redraw for rounding.
constexpr float sameSize = 0.01f;

// An object counts as under itself, so equal list and body paths lose the spare height only once.
bool IsUnder(const GameObject* o, const GameObject* ancestor) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}
}  // namespace

// Looked up when first shown: a panel's widgets are all there by then.
void PanelFit::Resolve() {
    // Set before the lookups, so a missing widget is logged once rather than every time the panel
    // is shown.
    resolved_ = true;
    auto sized = [this](const std::string& path) -> Sized {
        if (path.empty()) return {};
        GameObject* o = gameObject().Find(path);
        auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
        if (!rt) {
            Debug::LogError("PanelFit: \"" + gameObject().name() + "\" has no widget \"" + path +
                            "\"");
            return {};
        }
        return {rt, rt->size};
    };
    list_ = sized(listPath);
    body_ = sized(bodyPath);
    if (list_.rect && body_.rect)
        listInBody_ = IsUnder(&list_.rect->gameObject(), &body_.rect->gameObject());
    if (list_.rect && !list_.rect->GetComponent<ScrollRect>()) {
        Debug::LogError("PanelFit: \"" + listPath + "\" is no scroll view");
        list_ = {};
    }
}

void PanelFit::OnEnable() {
    if (!resolved_) Resolve();
    Fit();
}

void PanelFit::Update() { Fit(); }

void PanelFit::Fit() {
    if (!list_.rect) return;
    auto* view = list_.rect->GetComponent<ScrollRect>();
    GameObject* content = view->content();
    if (!content || !content->GetComponent<RectTransform>()) return;
    Vector2 listWas = list_.rect->size;
    Vector2 bodyWas = body_.rect ? body_.rect->size : Vector2{};
    // Measured at the sizes of the file: the most room the layout gives the list.
    list_.rect->size = list_.base;
    if (body_.rect) body_.rect->size = body_.base;
    // The rows are laid out first, so that the content's height below is current.
    if (auto* rows = content->GetComponent<VerticalLayoutGroup>()) rows->Rebuild();
    float need = content->GetComponent<RectTransform>()->RectSize().y;
    float room = list_.rect->RectSize().y;
    // With room 600, need 350 and a minimum of 400, spare is 200; with need 700 it is 0 and the
    // full height stays.
    float spare = std::max(0.f, room - std::max(need, minListHeight));
    if (body_.rect) body_.rect->size = body_.base - Vector2{0, spare};
    // A list inside the body keeps its base size, as the spare height has already come off the
    // body around it.
    if (!body_.rect || !listInBody_) list_.rect->size = list_.base - Vector2{0, spare};
    // Compared with the sizes on entry, since the reset to base above is undone in the same call
    // and is no change by itself.
    bool changed = std::abs(list_.rect->size.y - listWas.y) >= sameSize ||
                   (body_.rect && std::abs(body_.rect->size.y - bodyWas.y) >= sameSize);
    if (GameObject* bar = view->scrollbarPath.empty()
                              ? nullptr
                              : list_.rect->gameObject().Find(view->scrollbarPath)) {
        bool scrolls = need > room + sameSize;
        if (bar->activeSelf() != scrolls) {
            bar->SetActive(scrolls);
            changed = true;
        }
    }
    if (changed) RenderState::MarkDirty();
}
