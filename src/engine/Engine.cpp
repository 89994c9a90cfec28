#include "engine/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Render.h"
#include "engine/Time.h"
#include "engine/ui/UiEvents.h"

namespace {
Engine* g_current = nullptr;
bool g_dirty = true;
uint64_t g_drawn = 0;
}  // namespace

void RenderState::MarkDirty() { g_dirty = true; }
bool RenderState::TakeDirty() {
    bool was = g_dirty;
    g_dirty = false;
    return was;
}
uint64_t RenderState::DrawnFrames() { return g_drawn; }
void RenderState::NoteDrawn() { ++g_drawn; }

Engine::Engine(std::unique_ptr<Backend> backend, Options options)
    : backend_(std::move(backend)),
      window_(backend_->window()),
      renderer_(backend_->renderer()),
      audio_(backend_->audio()),
      options_(options),
      ui_(std::make_unique<UiEvents>()),
      previous_(g_current) {
    g_current = this;
    Screen::SetReferenceSize(options_.app.referenceSize);
    backend_->Configure(options_.app);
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
    // An engine made inside another for a while hands the outer one's canvas back.
    if (previous_) Screen::SetReferenceSize(previous_->options_.app.referenceSize);
}

Engine& Engine::Current() { return *g_current; }
bool Engine::HasCurrent() { return g_current != nullptr; }

void Engine::RegisterScene(int buildIndex, std::string name, SceneBuilder builder) {
    scenes_[buildIndex] = {std::move(name), std::move(builder)};
}

void Engine::LoadSceneNow(int buildIndex) {
    if (sceneGate_) buildIndex = sceneGate_(buildIndex);
    auto it = scenes_.find(buildIndex);
    if (it == scenes_.end()) {
        Debug::LogError("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    auto from = scenes_.find(activeScene_);
    stats_.SceneChangeStarts(from == scenes_.end() ? "" : from->second.first, it->second.first);
    world_.UnloadScene();
    renderer_.SceneChanged();
    activeScene_ = buildIndex;
    world_.BeginLoad();
    it->second.second(world_);
    world_.EndLoad();
    RenderState::MarkDirty();
    // The first frame sets up what the scene shows and the second starts what that made.
    freshSceneFrames_ = 2;
    sceneToShow_ = true;
    sceneBuiltInTurn_ = turns_;
}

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
    async_->progress = std::min(0.9f, async_->progress + 0.15f);
    if (async_->progress >= 0.9f && async_->allowSceneActivation) pendingScene_ = asyncScene_;
}

void Engine::EndOfFrame() {
    world_.FlushDestroyed();
    if (pendingScene_ >= 0) {
        int index = pendingScene_;
        pendingScene_ = -1;
        LoadSceneNow(index);
        if (async_ && asyncScene_ == index) {
            async_->progress = 1;
            async_->isDone = true;
            async_.reset();
            asyncScene_ = -1;
        }
    }
    // The frame's preference writes, one transaction, durable before the next frame starts.
    Preferences::EndFrame();
}

void Engine::Step(float dt) {
    DrainEvents();
    Update(dt);
    RenderIfDirty();
    EndOfFrame();
}

// Events are taken from the backend as soon as the loop wakes, so the event wait never returns at
// once for an event that is already queued; a frame reads them when it runs.
void Engine::DrainEvents() { window_.PollEvents(pending_, pendingEvents_); }

void Engine::Update(float dt) {
    if (freshSceneFrames_ > 0) --freshSceneFrames_;
    Time::BeginFrame(dt);
    Preferences::BeginFrame();
    InputState& input = Input::State();
    input = pending_;
    input.pressTakenByUi = false;
    pending_.pressedThisFrame = pending_.releasedThisFrame = pending_.backThisFrame = false;
    pending_.wheel = {};
    pointerSeen_ = input.pointerPosition;
    BackendEvents events = pendingEvents_;
    pendingEvents_ = {};
    ApplyInjected(input);
    if (events.quit) quit_ = true;
    if (events.focusChanges != 0) world_.BroadcastFocus(events.focusChanges > 0);
    if (events.resized) RenderState::MarkDirty();

    ui_->Process(world_, input);
    uint64_t frame = Time::frameCount();
    world_.RunStarts(frame);
    world_.RunUpdates();
    routines_.Tick(Time::deltaTime(), Time::unscaledDeltaTime(), frame);
    tweens_.Update(Time::deltaTime());
    AdvanceAsyncLoad();
}

bool Engine::RenderIfDirty() {
    if (!renderEnabled_ || !RenderState::TakeDirty()) return false;
    RenderState::NoteDrawn();
    return renderer_.Render(world_);
}

void Engine::InjectPress(Vector2 screen) { injected_.push_back({true, screen}); }
void Engine::InjectRelease() { injected_.push_back({false, {}}); }

void Engine::ApplyInjected(InputState& input) {
    if (injected_.empty() || input.pressedThisFrame || input.releasedThisFrame) return;
    Injected step = injected_.front();
    injected_.erase(injected_.begin());
    if (step.down) {
        input.pressedThisFrame = true;
        input.pressPosition = input.pointerPosition = injectedPointer_ = step.at;
        input.held = true;
    } else {
        // Released where it pressed, not where the device's pointer happens to be: a button
        // clicks only when released over itself.
        input.releasedThisFrame = true;
        input.pointerPosition = injectedPointer_;
        input.held = false;
    }
}

bool Engine::NeedsFrame() const {
    return tweens_.ActiveCount() > 0 || !injected_.empty() || async_ != nullptr ||
           pendingScene_ >= 0 || UiEvents::AnimationsRunning(world_);
}

// A press, a release, the back key, quit or a focus change, not yet seen by a frame.
bool Engine::PressOrWindowEventWaiting() const {
    return pending_.pressedThisFrame || pending_.releasedThisFrame || pending_.backThisFrame ||
           pendingEvents_.quit || pendingEvents_.focusChanges != 0;
}

// Input a frame must see soon: the above, a resize, a drag or a turn of the wheel. A pointer moving
// with nothing held waits for the next frame that is due anyway.
bool Engine::InputWaiting() const {
    return PressOrWindowEventWaiting() || pendingEvents_.resized ||
           (pending_.held && !(pending_.pointerPosition == pointerSeen_)) ||
           !(pending_.wheel == Vector2{});
}

// A press, or a scene that has not yet shown its first frame, gets a frame at once, borrowed from
// the next step's time, so game time never runs more than one step ahead of real time.
bool Engine::WantsPromptFrame() const {
    return freshSceneFrames_ > 0 || PressOrWindowEventWaiting();
}

void Engine::FixedStep() {
    Update(options_.frameTime);
    EndOfFrame();
    if (afterFrame_) afterFrame_();
    LoadRequestedBetweenFrames();
}

// A scene asked for outside a frame (before the loop, or by the after-frame hook) has no frame
// end to wait for: it loads now, so its first frame is not a frame late.
void Engine::LoadRequestedBetweenFrames() {
    if (pendingScene_ < 0) return;
    int index = pendingScene_;
    pendingScene_ = -1;
    LoadSceneNow(index);
}

// Once the game shows something, a scene built in this turn has its first step and frame in the
// next one, which follows at once: the old picture stays up a few milliseconds longer, and neither
// turn holds the whole of a scene change.
bool Engine::SceneBuiltThisTurn() const {
    return freshSceneFrames_ == 2 && sceneBuiltInTurn_ == turns_ && drewInLoop_;
}

bool Engine::RunOnce() {
    if (window_.IsHeadless()) {
        // No display to keep pace with: fixed steps as fast as they compute.
        Step();
        if (afterFrame_) afterFrame_();
        return !quit_;
    }
    ++turns_;
    stats_.BeginTurn();
    DrainEvents();
    LoadRequestedBetweenFrames();
    uint64_t now = window_.Ticks();
    if (!loopStarted_) lastTicks_ = now;
    loopStarted_ = true;
    // A stall (a dragged window, a debugger) is not played back in a rush.
    owed_ += std::clamp(double(now - lastTicks_) / 1000.0, 0.0, 0.25);
    lastTicks_ = now;
    const double step = options_.frameTime;
    for (int n = 0; n < maxStepsPerTurn && !quit_; ++n) {
        if (SceneBuiltThisTurn()) break;
        if (owed_ < step && !(WantsPromptFrame() && owed_ >= 0)) break;
        FixedStep();
        owed_ -= step;
    }
    owed_ = std::min(owed_, step);  // drop a backlog the steps could not catch up with
    // A scene loaded in the last step waits for its first frame before it is drawn.
    if (freshSceneFrames_ < 2 && RenderIfDirty()) {
        drewInLoop_ = true;
        stats_.EndDrawnTurn();
        if (sceneToShow_) {
            stats_.SceneShown(activeScene_);
            sceneToShow_ = false;
        }
    } else {
        stats_.EndUndrawnTurn();
    }
    return !quit_;
}

int Engine::WaitMs() const {
    if (quit_ || window_.IsHeadless()) return 0;
    const double step = options_.frameTime;
    double until;
    if (WantsPromptFrame()) {
        until = -owed_;
    } else if (NeedsFrame() || InputWaiting()) {
        until = step - owed_;
    } else {
        // Idle, but a timed sequence resumes in the first step at or after its wait.
        double wake = routines_.SoonestWake(Time::timeScale());
        double steps = std::max(1.0, std::ceil(wake / step - 1e-3));
        until = std::min(double(idleWait), steps * step) - owed_;
    }
    return until <= 0 ? 0 : int(std::ceil(until * 1000));
}

bool Engine::WaitEndsOnInput() const {
    return !(WantsPromptFrame() || NeedsFrame() || InputWaiting());
}

void Engine::Run() {
    while (RunOnce()) {
        int ms = WaitMs();
        if (ms <= 0) continue;
        if (WaitEndsOnInput())
            window_.WaitEvent(ms);
        else
            window_.Sleep(ms);
    }
}

void SceneManager::LoadScene(int buildIndex) {
    if (Engine::HasCurrent()) Engine::Current().LoadScene(buildIndex);
}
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
