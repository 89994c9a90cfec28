#pragma once
// The real level scene with its screen, and the taps a player makes on the screen's buttons.
#include <string>

#include "../play/LevelFixture.h"
#include "data/GameDataSaveManager.h"
#include "engine/ui/Ui.h"
#include "play/GoldManager.h"
#include "screens/UIManager.h"

class LevelScreenFixture : public LevelFixture {
  public:
    // Some gold keeps the help panel of a first run away, unless a test wants it.
    explicit LevelScreenFixture(int gold = 100) {
        keepHelp = true;
        GameDataSaveManager::SaveIntData("currentGoldCoinsStr", gold);
        // The start screen stands in as an empty scene, so leaving the level can be seen.
        t.engine().RegisterScene(scenes::startScene, "Start", [](World&) {});
    }

    UIManager& ui() { return *Object::FindObjectOfType<UIManager>(); }

    // Taps the middle of a widget as a player does; false when it is not shown.
    bool Press(const Component* widget) {
        if (!widget || !widget->gameObject().activeInHierarchy()) return false;
        SettlePanels();
        Rect r = widget->GetComponent<RectTransform>()->CanvasRect();
        t.backend().Tap(Screen::CanvasToScreen({r.x + r.w / 2, r.y + r.h / 2}));
        t.Step(2);
        return true;
    }

    // A player taps what has opened: panels take no presses while they open.
    void SettlePanels() {
        auto opening = [] {
            for (auto* p : Object::FindObjectsOfType<PanelTransition>())
                if (p->running()) return true;
            return false;
        };
        for (int i = 0; i < 60 && opening(); ++i) t.Step();
    }

    const HeadlessAudio::Channel* Channel(const std::string& name) { return t.audio().Find(name); }
    bool Playing(const std::string& channel) {
        const auto* c = Channel(channel);
        return c && c->playing && !c->paused;
    }
    int Plays(const std::string& channel) {
        int n = 0;
        for (const AudioEvent& e : t.audio().events)
            n += e.channelName == channel && e.kind == AudioEvent::Kind::play;
        return n;
    }

    static bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
    static bool Shown(const Component* c) { return c && Shown(&c->gameObject()); }
};
