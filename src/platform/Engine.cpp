/*
 * Runs the frame loop around one world. A frame is Update (input, UI, scripts, routines, tweens,
 * loading progress), a drawing if something has marked the picture dirty, and EndOfFrame, where
 * destroyed objects are flushed and a requested scene is swapped in. Scene requests only store an
 * index until that point, so scripts never lose their scene in the middle of an update. The static
 * functions at the end forward to the current engine.
 */
#include "platform/Engine.h"

#include <algorithm>

#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/ui/UiEvents.h"

namespace {
// Engines can nest: each remembers the one before it and puts it back when destroyed, so they must
// go in reverse order of creation.
Engine* g_current = nullptr;
// Starts true so that the first frame is drawn.
bool g_dirty = true;
}  // namespace

void RenderState::MarkDirty() { g_dirty = true; }
// Reading clears the flag, so one request leads to one drawing however often it was marked.
bool RenderState::TakeDirty() {
    bool was = g_dirty;
    g_dirty = false;
    return was;
}

// Time, input and the dirty flag are global, so making an engine resets them for an outer one as
// well.
Engine::Engine(std::unique_ptr<Backend> backend, Options options)
    : backend_(std::move(backend)),
      options_(options),
      ui_(std::make_unique<UiEvents>()),
      previous_(g_current) {
    g_current = this;
    Time::Reset();
    Input::State() = InputState{};
    RenderState::MarkDirty();
}

Engine::~Engine() {
    // Everything goes while this engine is still current, so destroy hooks can reach it.
    world_.DestroyAll();
    routines_.Clear();
    tweens_.Clear();
    g_current = previous_;
}

// Needs a living engine; check HasCurrent first where there may be none.
Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

// The index is looked up before anything is unloaded, so an unknown one leaves the present scene
// running. The active index is set before the builder runs, so code called by the builder already
// reads the new one.
void Engine::LoadSceneNow(int buildIndex) {
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Debug::LogError("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    world_.UnloadScene();
    activeScene_ = buildIndex;
    world_.BeginLoad();
    it->second.second(world_);
    world_.EndLoad();
    RenderState::MarkDirty();
}

// The last request in a frame wins. A negative index means no request.
void Engine::LoadScene(int buildIndex) { pendingScene_ = buildIndex; }

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    async_ = std::make_shared<AsyncOperation>();
    asyncScene_ = buildIndex;
    return async_;
}

// Scenes are built from code, so the background part of a load is short; progress still climbs
// over several frames and holds at 0.9 until activation is allowed, as loading screens expect.
void Engine::AdvanceAsyncLoad() {
    if (!async_) return;
    // From 0, steps of 0.15 reach 0.9 on the sixth frame. The last stretch to 1 happens in
    // EndOfFrame, once the scene is in place.
    async_->progress = std::min(0.9f, async_->progress + 0.15f);
    if (async_->progress >= 0.9f && async_->allowSceneActivation) pendingScene_ = asyncScene_;
}

void Engine::EndOfFrame() {
    world_.FlushDestroyed();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        // Cleared before loading, so that a request made while the scene is being built survives
        // to the next frame.
        pendingScene_ = -1;
        LoadSceneNow(index);
        if (async_ && asyncScene_ == index) {
            async_->progress = 1;
            async_->isDone = true;
            async_.reset();
            asyncScene_ = -1;
        }
    }
}

void Engine::Step(float dt) {
    Update(dt);
    RenderIfDirty();
    EndOfFrame();
}

void Engine::Update(float dt) {
    Time::BeginFrame(dt);
    InputState& input = Input::State();
    // These flags describe a single frame; `held` and the pointer position carry over.
    input.pressedThisFrame = input.releasedThisFrame = input.backThisFrame = input.pressTakenByUi =
        false;
    BackendEvents events;
    backend_->PollEvents(input, events);
    // Comes after the real events, because a real press or release in this frame makes the
    // injected one wait.
    ApplyInjected(input);
    if (events.quit) quit_ = true;
    if (events.focusChanges != 0) world_.BroadcastFocus(events.focusChanges > 0);
    if (events.resized) RenderState::MarkDirty();

    // The UI goes first so that `pressTakenByUi` is already settled when scripts read the input.
    ui_->Process(world_, input);
    uint64_t frame = Time::frameCount();
    world_.RunStarts(frame);
    world_.RunUpdates();
    routines_.Tick(Time::deltaTime(), Time::unscaledDeltaTime(), frame);
    tweens_.Update(Time::deltaTime());
    AdvanceAsyncLoad();
}

bool Engine::RenderIfDirty() {
    // The order of the test matters: while rendering is off the flag isn't taken, so the request
    // waits until rendering is on again.
    if (!renderEnabled_ || !RenderState::TakeDirty()) return false;
    backend_->Render(world_);
    return true;
}

void Engine::InjectPress(Vector2 screen) { injected_.push_back({true, screen}); }
void Engine::InjectRelease() { injected_.push_back({false, {}}); }

// Applies at most one step a frame, so an injected press and its release are seen in separate
// frames. A release leaves the pointer position alone.
void Engine::ApplyInjected(InputState& input) {
    if (injected_.empty() || input.pressedThisFrame || input.releasedThisFrame) return;
    Injected step = injected_.front();
    injected_.erase(injected_.begin());
    if (step.down) {
        input.pressedThisFrame = true;
        input.pressPosition = input.pointerPosition = step.at;
        input.held = true;
    } else {
        input.releasedThisFrame = true;
        input.held = false;
    }
}

// Decides whether Run may sleep. Waiting routines don't count, so while nothing else moves they
// advance only on the idle passes.
bool Engine::NeedsFrame() const {
    return tweens_.ActiveCount() > 0 || !injected_.empty() || async_ != nullptr ||
           pendingScene_ >= 0 || UiEvents::AnimationsRunning(world_);
}

void Engine::Run() {
    if (backend_->IsHeadless()) {
        // No display to keep pace with: fixed steps as fast as they compute.
        while (!quit_) {
            Step();
            if (afterFrame_) afterFrame_();
        }
        return;
    }
    const float step = options_.frameTime;
    uint64_t last = backend_->Ticks();
    float owed = 0;
    while (!quit_) {
        bool busy = NeedsFrame();
        // Nothing moving: sleep in the event wait, but keep the frame hooks ticking ten times a
        // second.
        if (!busy) backend_->WaitEvent(100);
        uint64_t now = backend_->Ticks();
        // Ticks are milliseconds. After a stall of 2 seconds only 0.25 are counted.
        float elapsed = std::clamp((now - last) / 1000.f, 0.f, 0.25f);
        last = now;
        if (!busy) {
            // An idle pass covers the whole wait in a single step of at least one frame time, so
            // no time is left owing.
            Step(std::max(elapsed, step));
            if (afterFrame_) afterFrame_();
            owed = 0;
            continue;
        }
        // Fixed steps for the real time that passed, whatever the display's refresh rate; one
        // drawing after them, which vsync paces.
        owed += elapsed;
        // With a step of 1/60, the longest counted stall of 0.25 s owes about 15 steps: 8 run now,
        // and the trim below leaves one of the rest. The game slows down instead of chasing a
        // growing debt.
        for (int n = 0; owed >= step && n < 8 && !quit_; ++n) {
            Update(step);
            EndOfFrame();
            if (afterFrame_) afterFrame_();
            owed -= step;
        }
        owed = std::min(owed, step);
        // With nothing drawn there is no vsync to wait for, so it sleeps until the next step is
        // due: a step of 0.016 with 0.0055 owed waits 10 ms. The minimum of 1 covers a step that
        // is already due.
        if (!RenderIfDirty()) backend_->WaitEvent(std::max(1, int((step - owed) * 1000)));
    }
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine::HasCurrent()) Engine::Current().LoadScene(buildIndex);
}
// Without an engine the caller still gets an operation, not null, but nothing advances it.
std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    return Engine::HasCurrent() ? Engine::Current().LoadSceneAsync(buildIndex)
                                : std::make_shared<AsyncOperation>();
}
int SceneManager::GetActiveSceneBuildIndex() {
    return Engine::HasCurrent() ? Engine::Current().activeSceneIndex() : -1;
}

void Application::Quit() {
    if (Engine::HasCurrent()) Engine::Current().Quit();
}
PlatformKind Application::platform() {
    return Engine::HasCurrent() ? Engine::Current().options().platform : PlatformKind::desktop;
}
bool Application::isDevelopment() {
    return Engine::HasCurrent() && Engine::Current().options().development;
}

// Instantiate and Create return references and so need a current engine; Find returns null without
// one.
GameObject& Object::Instantiate(const GameObject& original, GameObject* parent) {
    return Engine::Current().world().Instantiate(original, parent);
}
GameObject& Object::Instantiate(const GameObject& original, Vector3 worldPosition,
                                GameObject* parent) {
    return Engine::Current().world().Instantiate(original, worldPosition, parent);
}
GameObject& Object::Create(std::string name) {
    return Engine::Current().world().CreateObject(std::move(name));
}
// Goes through the object's own world, which need not be the current engine's.
void Object::Destroy(GameObject* object) {
    if (!object) return;
    if (object->world()) object->world()->Destroy(object);
}
void Object::DontDestroyOnLoad(GameObject& object) {
    if (object.world()) object.world()->DontDestroyOnLoad(object);
}
GameObject* Object::Find(std::string_view name) {
    return Engine::HasCurrent() ? Engine::Current().world().Find(name) : nullptr;
}
