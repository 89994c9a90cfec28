#include "screens/PanelOpener.h"

#include "engine/Log.h"
#include "engine/ui/Ui.h"

GameObject* PanelOpener::FindPanel() const {
    for (GameObject* at = gameObject().parent(); at; at = at->parent())
        if (GameObject* found = at->Find(panel)) return found;
    return nullptr;
}

void PanelOpener::Awake() {
    auto* button = GetComponent<Button>();
    if (!button) {
        Debug::LogError("PanelOpener: \"" + gameObject().name() + "\" has no button");
        return;
    }
    // Found on each press: the panel may be a later sibling, made after this object.
    button->onClick.AddListener([this] {
        if (GameObject* p = FindPanel())
            p->SetActive(true);
        else
            Debug::LogError("PanelOpener: no panel \"" + panel + "\"");
    });
}
