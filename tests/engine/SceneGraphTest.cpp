/*
 * Checks the engine's object tree over whole frames: the order of component hooks, lookups,
 * copies, removal, positions and scene changes. Each test builds its own engine, sets up objects,
 * steps frames and then reads the world back. Hook order is recorded through one global pointer,
 * which a TraceScope aims at its own list and Tracer components write to. Much of what is tested
 * is timing: destruction and scene loads are asked for at once but take effect at the end of a
 * frame, so a step has to come between the request and its check.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/Time.h"

namespace {

// Null unless a TraceScope is alive; hooks that run then are not recorded.
std::vector<std::string>* g_trace = nullptr;

class Tracer : public Behaviour<Tracer> {
  public:
    Tracer() = default;
    explicit Tracer(std::string t) : tag(std::move(t)) {}
    std::string tag = "t";
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

  private:
    void Note(const char* hook) {
        if (g_trace) g_trace->push_back(tag + ":" + hook);
    }
};

// Declare it after the engine, as the tests do: it is then destroyed first and clears the pointer
// before the engine goes. Scopes must not be nested, since the inner one would leave the pointer
// null for the outer.
struct TraceScope {
    std::vector<std::string> lines;
    TraceScope() { g_trace = &lines; }
    ~TraceScope() { g_trace = nullptr; }
};

TEST(SceneGraph, LifecycleRunsInOrderAndOnlyForShownObjects) {
    TestEngine t;
    TraceScope trace;
    GameObject& o = t.world().CreateObject("o");
    o.AddComponent<Tracer>();
    t.Step(2);
    o.SetActive(false);
    t.Step();  // hidden: no Update
    o.SetActive(true);
    t.Step();
    t.world().Destroy(&o);
    t.Step();
    // Start appears once although the object is shown twice. The last Update belongs to the step
    // after Destroy: the object still gets that frame, then OnDisable and OnDestroy at its end.
    std::vector<std::string> want = {"t:Awake",  "t:OnEnable",  "t:Start",    "t:Update",
                                     "t:Update", "t:OnDisable", "t:OnEnable", "t:Update",
                                     "t:Update", "t:OnDisable", "t:OnDestroy"};
    EXPECT_EQ(trace.lines, want);
}

class Spawner : public Behaviour<Spawner> {
  public:
    int updates = 0;
    void Update() override {
        // True in the first update only, so a single child is made however many frames run.
        if (updates++ == 0) {
            GameObject& child = Object::Create("spawned");
            child.AddComponent<Tracer>("child");
        }
    }
};

TEST(SceneGraph, ObjectsMadeDuringAFrameStartNextFrame) {
    TestEngine t;
    TraceScope trace;
    t.world().CreateObject("spawner").AddComponent<Spawner>();
    t.Step();  // spawns; the child wakes at once but does not start
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
    t.Step();
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"child:Awake", "child:OnEnable", "child:Start",
                                                     "child:Update"}));
}

TEST(SceneGraph, PathLookupAndSceneWideFind) {
    TestEngine t;
    GameObject& root = t.world().CreateObject("UI");
    GameObject& panel = root.CreateChild("panel");
    GameObject& button = panel.CreateChild("okButton");
    panel.CreateChild("label");
    // The path starts below the object it is called on, so "UI" is not part of it, whereas the
    // world's Find takes a bare name at any depth.
    EXPECT_EQ(root.Find("panel/okButton"), &button);
    EXPECT_EQ(root.Find("panel/missing"), nullptr);
    EXPECT_EQ(root.Find("panel/okButton/deeper"), nullptr);
    EXPECT_EQ(t.world().Find("okButton"), &button);
    panel.SetActive(false);
    EXPECT_EQ(t.world().Find("okButton"), nullptr);   // hidden objects are not found scene-wide
    EXPECT_EQ(root.Find("panel/okButton"), &button);  // but a path still reaches them
    EXPECT_FALSE(button.activeInHierarchy());
    // Hiding the panel leaves the button's own flag alone; only the state worked out through its
    // parents changes.
    EXPECT_TRUE(button.activeSelf());
}

TEST(SceneGraph, InstantiateCopiesTheTreeAndItsComponents) {
    TestEngine t;
    GameObject tmpl("tile");
    tmpl.AddComponent<Tracer>("copy");
    GameObject& icon = tmpl.CreateChild("iconSprite");
    icon.SetLocalScale({0.4f, 0.4f, 0.4f});
    icon.CreateChild("select").SetActive(false);
    // Recording starts once the template is built, so the list holds just what the two Instantiate
    // calls cause.
    TraceScope trace;
    GameObject& a = t.world().Instantiate(tmpl, Vector3{2, 3, 0});
    GameObject& b = t.world().Instantiate(tmpl);
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.position(), (Vector3{2, 3, 0}));
    ASSERT_NE(a.Find("iconSprite/select"), nullptr);
    EXPECT_FALSE(a.Find("iconSprite/select")->activeSelf());
    EXPECT_EQ(a.Find("iconSprite")->localScale(), (Vector3{0.4f, 0.4f, 0.4f}));
    ASSERT_NE(a.GetComponent<Tracer>(), nullptr);
    EXPECT_NE(a.GetComponent<Tracer>(), b.GetComponent<Tracer>());
    EXPECT_EQ(a.GetComponent<Tracer>()->tag, "copy");
    // Copies wake in a scene; the template itself never does.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"copy:Awake", "copy:OnEnable", "copy:Awake",
                                                     "copy:OnEnable"}));
}

// Destroys its victims and then its own object in its first update. The pointers are not owned,
// and the same one may be listed twice.
class Destroyer : public Behaviour<Destroyer> {
  public:
    std::vector<GameObject*> victims;
    void Update() override {
        for (GameObject* v : victims) Object::Destroy(v);
        Object::Destroy(&gameObject());
    }
};

class Counter : public Behaviour<Counter> {
  public:
    // Static, so it can be read after the component is gone. It is shared by all instances, so a
    // test that reads it must reset it first.
    static inline int updates = 0;
    void Update() override { ++updates; }
};

TEST(SceneGraph, DestroyDuringUpdateTakesEffectAtFrameEnd) {
    TestEngine t;
    Counter::updates = 0;
    GameObject& killer = t.world().CreateObject("killer");
    GameObject& victim = t.world().CreateObject("victim");
    victim.AddComponent<Counter>();
    killer.AddComponent<Destroyer>().victims = {&victim, &victim};
    // Taken before the step, because the reference to the victim must not be used afterwards.
    uint64_t victimId = victim.id();
    t.Step();
    EXPECT_EQ(Counter::updates, 1);  // still updated in the frame it was destroyed
    EXPECT_EQ(t.world().ById(victimId), nullptr);
    EXPECT_TRUE(t.world().roots().empty());
    t.Step();
    EXPECT_EQ(Counter::updates, 1);
}

TEST(SceneGraph, WorldPositionFollowsParentsAndReparentingKeepsIt) {
    TestEngine t;
    GameObject& parent = t.world().CreateObject("p");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    GameObject& child = parent.CreateChild("c");
    child.SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its position: 10 + 2 * 1 = 12 and 0 + 2 * 1 = 2.
    EXPECT_EQ(child.position(), (Vector3{12, 2, 0}));
    child.SetPosition({0, 0, 0});
    // The reverse: (0 - 10) / 2 = -5 and 0 / 2 = 0.
    EXPECT_EQ(child.localPosition(), (Vector3{-5, 0, 0}));
    GameObject& other = t.world().CreateObject("q");
    child.SetParent(&other);
    EXPECT_EQ(child.parent(), &other);
    EXPECT_EQ(child.position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(parent.childCount(), 0u);
}

TEST(SceneGraph, DestroyingAComponentHidesItFromLookupsAtOnce) {
    TestEngine t;
    GameObject& o = t.world().CreateObject("o");
    Counter& c = o.AddComponent<Counter>();
    o.DestroyComponent(&c);
    EXPECT_EQ(o.GetComponent<Counter>(), nullptr);
    o.AddComponent<Counter>();
    t.Step();
    // The step has cleared away the destroyed component, leaving only the one added after it.
    EXPECT_EQ(o.components().size(), 1u);
}

void BuildScene(World& w, const char* name) { w.CreateObject(name); }

TEST(SceneGraph, SceneLoadReplacesAllButPersistentObjects) {
    TestEngine t;
    t.engine().RegisterScene(0, "a", [](World& w) { BuildScene(w, "fromA"); });
    t.engine().RegisterScene(1, "b", [](World& w) { BuildScene(w, "fromB"); });
    t.engine().LoadSceneNow(0);
    GameObject& keeper = t.world().CreateObject("keeper");
    t.world().DontDestroyOnLoad(keeper);
    SceneManager::LoadScene(1);
    EXPECT_NE(t.world().Find("fromA"), nullptr);  // takes effect at the end of the frame
    t.Step();
    EXPECT_EQ(t.world().Find("fromA"), nullptr);
    EXPECT_NE(t.world().Find("fromB"), nullptr);
    EXPECT_NE(t.world().Find("keeper"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
}

TEST(SceneGraph, BackgroundLoadHoldsActivationUntilAllowed) {
    TestEngine t;
    t.engine().RegisterScene(0, "a", [](World& w) { BuildScene(w, "fromA"); });
    t.engine().RegisterScene(1, "b", [](World& w) { BuildScene(w, "fromB"); });
    t.engine().LoadSceneNow(0);
    auto op = SceneManager::LoadSceneAsync(1);
    // Set before the first step, so the load cannot activate the scene in the meantime.
    op->allowSceneActivation = false;
    float last = op->progress;
    for (int i = 0; i < 30; ++i) {
        t.Step();
        EXPECT_GE(op->progress, last);
        last = op->progress;
    }
    // Progress stops here while activation is held; the rest comes with the switch itself.
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0);
    op->allowSceneActivation = true;
    t.Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 1.f);
    EXPECT_NE(t.world().Find("fromB"), nullptr);
}

// A scene whose files are still coming is sent to a waiting scene, which asks for it again once
// they are in; the background load that asked for it ends all the same (it would otherwise ask
// again every frame and keep the waiting scene reloading).
TEST(SceneGraph, GateSendsASceneToAnotherUntilItLetsItThrough) {
    TestEngine t;
    int builds = 0;
    t.engine().RegisterScene(0, "wait", [&](World& w) {
        ++builds;
        BuildScene(w, "waiting");
    });
    t.engine().RegisterScene(1, "b", [](World& w) { BuildScene(w, "fromB"); });
    bool filesIn = false;
    // Sends scene 1 to scene 0 until filesIn is set and lets other indices through. The flag is
    // captured by reference, so changing it later is enough to open the gate.
    t.engine().SetSceneGate([&](int index) { return index == 1 && !filesIn ? 0 : index; });
    auto op = SceneManager::LoadSceneAsync(1);
    t.Step(30);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 0);
    // One build over 30 frames shows that the waiting scene is not loaded again and again.
    EXPECT_EQ(builds, 1);
    EXPECT_EQ(t.world().Find("fromB"), nullptr);
    filesIn = true;
    // The test takes the part of the waiting scene here and asks for the scene again.
    SceneManager::LoadScene(1);
    t.Step();
    EXPECT_NE(t.world().Find("fromB"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveSceneBuildIndex(), 1);
}

}  // namespace
