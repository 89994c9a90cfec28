// The browser build's ties to its page (tools/web/page/): the frame loop as the page's main-loop
// callback, the back gesture as the back key, and saves copied to IndexedDB after every commit.
// The page's tests find tiles and stored progress through tests/web/probe/.
#include <SDL.h>
#include <emscripten.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/World.h"
#include "platform/Backends.h"

// Calls into the page (tools/web/page/pre.js), each a no-op when the page lacks the function.
EM_JS(void, TellPageScene, (int scene), {
    if (Module.ttSceneShown) Module.ttSceneShown(scene);
});
EM_JS(void, TellPageQuit, (), {
    if (Module.ttQuit) Module.ttQuit();
});
EM_JS(void, SyncSaves, (), {
    if (Module.ttSyncSaves) Module.ttSyncSaves();
});
// Trouble the page found before the game started (no IndexedDB, saves held by another tab)
// comes back through tt_web_saves_failed.
EM_JS(void, AskForSavesProblem, (), {
    if (Module.ttReportSavesProblem) Module.ttReportSavesProblem();
});

namespace {

Engine* g_engine = nullptr;
bool g_idle = false;  // the loop sleeps on a timer rather than the display's frames
int g_timer = -1;     // milliseconds of that timer, -1 on the display's frames
int g_scene = -1;     // last scene the page was told about
bool g_quit = false;  // the game has quit: no more turns

// Asks for the display's frames while anything moves and for one timer at the wait's end when
// idle, as the window's event wait does.
void Schedule(int waitMs) {
    constexpr int kFrameMs = 20;
    int timer = waitMs > kFrameMs ? waitMs : -1;
    g_idle = timer > 0;
    if (timer == g_timer) return;
    g_timer = timer;
    if (timer > 0)
        emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, timer);
    else
        emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
}

void Turn() {
    if (g_quit) return;
    if (!g_engine->RunOnce()) {
        g_quit = true;
        emscripten_cancel_main_loop();
        TellPageQuit();
        return;
    }
    if (int scene = g_engine->activeSceneIndex(); scene != g_scene) {
        g_scene = scene;
        TellPageScene(scene);
    }
    Schedule(g_engine->WaitMs());
}

bool Wakes(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            return e.motion.state != 0;
        case SDL_FINGERMOTION:
            return true;
        default:
            return e.type != SDL_POLLSENTINEL;
    }
}

// A hidden page gets no display frames, so its focus loss would wait for its return and cancel
// out against the focus coming back in that same turn: the level would carry on instead of
// pausing. The loss is taken now, in a turn of its own (timers still run in a hidden page).
uint32_t g_window = 0;  // SDL's id of the canvas's window, from its window events
void TurnWhileHidden(void*) {
    SDL_Event lost{};
    lost.type = SDL_WINDOWEVENT;
    lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    lost.window.windowID = g_window;
    SDL_PushEvent(&lost);
    Turn();
}

// Input arrives from the page's event handlers between turns; while the loop sleeps on its idle
// timer, an event restarts it on the next display frame instead of waiting for the timer.
void WakeNow() {
    if (!g_idle) return;
    g_idle = false;
    g_timer = -1;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, 1);
    emscripten_pause_main_loop();
    emscripten_resume_main_loop();
}

int WakeOnEvent(void*, SDL_Event* e) {
    if (e->type == SDL_WINDOWEVENT) g_window = e->window.windowID;
    if (e->type == SDL_WINDOWEVENT && e->window.event == SDL_WINDOWEVENT_HIDDEN)
        emscripten_async_call(TurnWhileHidden, nullptr, 0);
    if (Wakes(*e)) WakeNow();
    return 1;
}

}  // namespace

void RunUntilQuit(Engine& engine) {
    g_engine = &engine;
    AskForSavesProblem();
    SDL_AddEventWatch(WakeOnEvent, nullptr);
    // Never returns: the page calls Turn once per display frame (or idle timer) from now on.
    emscripten_set_main_loop(Turn, 0, 1);
}

// The copy is taken from a checkpointed file: a few pages, not a journal of the whole session.
std::function<void()> LastingStorageHook() {
    return [] {
        Preferences::Current().Checkpoint();
        SyncSaves();
    };
}

extern "C" {

// The page's back gesture (and its back button) arrives as the phone's back key.
EMSCRIPTEN_KEEPALIVE void tt_web_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    e.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}

// The page covers the game (a phone held sideways) or shows it again: a focus loss or gain.
EMSCRIPTEN_KEEPALIVE void tt_web_focus(int hasFocus) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = hasFocus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = g_window;
    SDL_PushEvent(&e);
}

// The screen's notch, rounded corners and home bar, in drawable pixels: the page reads them from
// the browser's safe-area insets, since the canvas reaches under them.
EMSCRIPTEN_KEEPALIVE void tt_web_safe_area(float left, float top, float right, float bottom) {
    Screen::SetSafeAreaInsets(left, top, right, bottom);
    WakeNow();
}

// The page could not keep (or read) the saves in lasting storage: the game plays on in memory
// and tells the player, as the desktop does when its file cannot be written.
EMSCRIPTEN_KEEPALIVE void tt_web_saves_failed(const char* why) {
    Preferences::Current().StopSaving(std::string("browser storage: ") + why);
}

}  // extern "C"
