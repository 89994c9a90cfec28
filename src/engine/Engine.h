#pragma once
// The engine: one world, the frame loop, time, routines, tweens, scene loading and the backend.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/AppConfig.h"
#include "engine/Backend.h"
#include "engine/FrameStats.h"
#include "engine/RenderState.h"
#include "engine/Routines.h"
#include "engine/Tween.h"
#include "engine/World.h"

class UiEvents;

class AsyncOperation {
  public:
    float progress = 0;  // 0.9 while held back, 1 when done
    bool allowSceneActivation = true;
    bool isDone = false;
};

enum class PlatformKind { desktop, phone };

class Engine {
  public:
    using SceneBuilder = std::function<void(World&)>;
    struct Options {
        float frameTime = 1.f / 60.f;  // fixed frame step
        bool development = false;
        PlatformKind platform = PlatformKind::desktop;
        AppConfig app = GameAppConfig();
    };

    explicit Engine(std::unique_ptr<Backend> backend, Options options);
    explicit Engine(std::unique_ptr<Backend> backend) : Engine(std::move(backend), Options{}) {}
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    void RegisterScene(int buildIndex, std::string name, SceneBuilder builder);
    // Picks the scene that loads when `buildIndex` is asked for: another one while the files of the
    // one asked for are still coming (a loading screen), else the one asked for.
    void SetSceneGate(std::function<int(int buildIndex)> gate) { sceneGate_ = std::move(gate); }
    // Loads a scene right now (outside a frame); in a frame use LoadScene, which waits for its end.
    void LoadSceneNow(int buildIndex);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    int activeSceneIndex() const { return activeScene_; }

    // One frame of `dt` unscaled seconds: input, starts, updates, routines, tweens, drawing, end.
    void Step(float dt);
    void Step() { Step(options_.frameTime); }
    // One turn of the frame loop, for whoever owns the loop (Run, or a browser's main-loop
    // callback): takes every waiting event, runs fixed steps for the real time that passed since
    // the last turn, and draws once if anything changed. False once quit was requested.
    bool RunOnce();
    // How long the owner of the loop may sleep in the event wait before the next RunOnce: until
    // the next step is owed while anything moves or input waits, about a tenth of a second when
    // idle, 0 when a frame is due now.
    int WaitMs() const;
    // Whether that wait should end early for input. While anything moves, the next step is due
    // within a step anyway and input waits for it; waking for every pointer event only costs.
    bool WaitEndsOnInput() const;
    // Turns the loop until quit, sleeping in the event wait between turns.
    void Run();
    void Quit() { quit_ = true; }
    // Runs after every frame of Run (a driver such as the automatic player hooks in here).
    void SetAfterFrame(std::function<void()> hook) { afterFrame_ = std::move(hook); }
    bool quitRequested() const { return quit_; }

    // Presses made by a program (the automatic player) rather than the device. They enter the
    // same input path as the device's, one step per frame, after the device's own events.
    void InjectPress(Vector2 screen);
    void InjectRelease();
    bool HasInjectedInput() const { return !injected_.empty(); }

    World& world() { return world_; }
    Backend& backend() { return *backend_; }
    Window& window() { return window_; }
    Renderer& renderer() { return renderer_; }
    AudioOutput& audio() { return audio_; }
    TweenManager& tweens() { return tweens_; }
    RoutineScheduler& routines() { return routines_; }
    UiEvents& ui() { return *ui_; }
    const Options& options() const { return options_; }
    void SetRenderEnabled(bool on) { renderEnabled_ = on; }
    FrameStats& frameStats() { return stats_; }

    static constexpr float idleWait = 0.1f;  // seconds between turns while nothing changes
    static constexpr int maxStepsPerTurn = 8;

  private:
    void DrainEvents();
    void Update(float dt);
    void FixedStep();  // one frame of the fixed step, for the loop
    void LoadRequestedBetweenFrames();
    bool RenderIfDirty();
    void EndOfFrame();
    void ApplyInjected(InputState& input);
    void AdvanceAsyncLoad();
    bool NeedsFrame() const;
    bool PressOrWindowEventWaiting() const;
    bool InputWaiting() const;
    bool WantsPromptFrame() const;
    bool SceneBuiltThisTurn() const;

    std::unique_ptr<Backend> backend_;
    // The backend's parts, asked for once: the loop calls them every turn.
    Window& window_;
    Renderer& renderer_;
    AudioOutput& audio_;
    Options options_;
    RoutineScheduler routines_;
    TweenManager tweens_;
    World world_;
    std::unique_ptr<UiEvents> ui_;
    std::map<int, std::pair<std::string, SceneBuilder>> scenes_;
    int activeScene_ = -1;
    int pendingScene_ = -1;
    struct Injected {
        bool down;
        Vector2 at;
    };
    std::vector<Injected> injected_;
    Vector2 injectedPointer_{};  // an injected finger stays where it pressed until it lifts
    std::shared_ptr<AsyncOperation> async_;
    int asyncScene_ = -1;
    std::function<void()> afterFrame_;
    std::function<int(int)> sceneGate_;
    // Device input taken from the backend but not yet seen by a frame.
    InputState pending_;
    BackendEvents pendingEvents_;
    Vector2 pointerSeen_{};
    // Real seconds not yet stepped; below zero after a prompt frame borrowed from the next step.
    double owed_ = 0;
    uint64_t lastTicks_ = 0;
    bool loopStarted_ = false;
    int freshSceneFrames_ = 0;  // first frames of a loaded scene, drawn without waiting
    bool sceneToShow_ = false;  // the loaded scene's first frame has not been drawn yet
    uint64_t turns_ = 0;        // turns of the windowed loop so far
    uint64_t sceneBuiltInTurn_ = 0;  // the turn the last scene was built in
    bool drewInLoop_ = false;  // the loop has shown a frame
    FrameStats stats_;
    bool quit_ = false;
    bool renderEnabled_ = true;
    Engine* previous_ = nullptr;
};

// Facades over the current engine, for game code.
class SceneManager {
  public:
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    static int GetActiveSceneBuildIndex();
};

class Application {
  public:
    static void Quit();
    static PlatformKind platform();
    static bool isDevelopment();
};

class Object {
  public:
    static GameObject& Instantiate(const GameObject& original, GameObject* parent = nullptr);
    static GameObject& Instantiate(const GameObject& original, Vector3 worldPosition,
                                   GameObject* parent = nullptr);
    static GameObject& Create(std::string name);
    static void Destroy(GameObject* object);
    static void DontDestroyOnLoad(GameObject& object);
    static GameObject* Find(std::string_view name);
    template <class T>
    static T* FindObjectOfType() {
        return Engine::HasCurrent() ? Engine::Current().world().FindObjectOfType<T>() : nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType() {
        return Engine::HasCurrent() ? Engine::Current().world().FindObjectsOfType<T>()
                                    : std::vector<T*>{};
    }
};
