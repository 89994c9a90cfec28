/*
 * Loads a scene holding only a canvas, steps once, and then lets tests add widgets to it and feed
 * presses, whose canvas points are converted to screen points for the backend.
 */
#pragma once
// A headless canvas to put widgets on, with presses given in canvas coordinates.
#include <memory>

#include "TestEngine.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiEvents.h"

struct WidgetFixture {
    TestEngine t;
    GameObject* canvas = nullptr;

    WidgetFixture() {
        t.engine().RegisterScene(0, "Widgets", [this](World& w) {
            canvas = &w.CreateObject("Canvas");
            canvas->AddComponent<Canvas>();
            canvas->AddComponent<RectTransform>(Vector2{1242, 2208});
        });
        t.engine().LoadSceneNow(0);
        t.Step();
    }
    static GameObject& Widget(GameObject& parent, const char* name, Vector2 at, Vector2 size) {
        GameObject& o = parent.CreateChild(name);
        o.SetLocalPosition({at.x, at.y, 0});
        o.AddComponent<RectTransform>(size);
        return o;
    }
    // The member shares its name with the Screen type; a name before :: is looked up only among
    // types and namespaces, so the call inside still reaches that type.
    static Vector2 Screen(Vector2 canvasPoint) { return Screen::CanvasToScreen(canvasPoint); }
    void Down(Vector2 c) { t.backend().PressDown(Screen(c)); }
    void Move(Vector2 c) { t.backend().MoveTo(Screen(c)); }
    void Up() { t.backend().Release(); }
    void Tap(Vector2 c) { t.backend().Tap(Screen(c)); }
    // A finger that presses, moves by `by` in `frames` even steps and lifts.
    void Swipe(Vector2 from, Vector2 by, int frames) {
        Down(from);
        for (int i = 1; i <= frames; ++i) Move(from + by * (float(i) / float(frames)));
        Up();
        // A press, `frames` moves and a release make frames + 2 events, all handed over before
        // this, and as many steps follow.
        t.Step(frames + 2);
    }
    bool Animating() { return UiEvents::AnimationsRunning(t.world()); }
};
