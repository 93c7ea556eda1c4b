/*
 * Runs small behaviours through the engine's frame loop and checks when callbacks, destruction,
 * fixed steps and system lookups take effect. Recorder components append label.Callback strings to
 * one list, which tests compare with the exact sequence they expect. That list outlives a test, so
 * the fixture empties it after the engine's own set-up, and some tests empty it again to look at a
 * later stretch alone. Time moves only through RunFrames: what is recorded before it came straight
 * from the call that caused it.
 */
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "support/EngineTest.h"

#include <memory>
#include <string>
#include <vector>

namespace {
std::vector<std::string> calls;

struct Recorder : Behaviour<Recorder> {
    explicit Recorder(std::string name = "") : label(std::move(name)) {}
    std::string label;
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};

// Object and component get the same label, so SceneObject::Find("a") looks for the name that
// prefixes the calls. On an active object Awake and OnEnable are already recorded when this
// returns.
Recorder* MakeRecorder(const std::string& label) {
    return SceneObject::Create(label)->AddComponent<Recorder>(label);
}

struct Plain : Behaviour<Plain> {};
}  // namespace

class Lifecycle : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
    }
};

TEST_F(Lifecycle, OrderAcrossTwoObjectsInOneFrame) {
    Engine::Get().RegisterScene(0, "Two", [](Scene&) {
        MakeRecorder("a");
        MakeRecorder("b");
    });
    Engine::Get().LoadSceneNow(0);
    // 0.02 s frame: exactly one fixed step.
    RunFrames(1, 0.02f);
    // Awake and OnEnable run as a pair while each component is added, so b's pair follows a's.
    // From Start on, a phase covers both objects before the next phase begins.
    const std::vector<std::string> expected = {
        "a.Awake",       "a.OnEnable",    "b.Awake",  "b.OnEnable",  "a.Start",      "b.Start",
        "a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",    "a.LateUpdate", "b.LateUpdate"};
    EXPECT_EQ(calls, expected);
}

TEST_F(Lifecycle, DisabledComponentGetsNoCallbacksAndStartsWhenEnabled) {
    Recorder* r = MakeRecorder("a");
    // Disabled before its first frame, so Start is still owed: it comes in the first frame after
    // the component is enabled again.
    r->SetEnabled(false);
    RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    r->SetEnabled(true);
    // Too short for a fixed step: the two 1/60 s frames before it left about 0.0133 s over after
    // one 0.02 s step, and 0.001 s more does not reach the next.
    RunFrames(1, 0.001f);
    EXPECT_EQ(calls, (std::vector<std::string>{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveParentHoldsAwakeUntilActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->SetActive(false);
    SceneObject* child = parent->CreateChild("child");
    child->AddComponent<Recorder>("c");
    RunFrames(1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    // No frame has run since the parent was switched on, so both calls must come from inside
    // SetActive.
    EXPECT_EQ(calls, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(calls.back(), "c.OnDisable");
}

TEST_F(Lifecycle, DestroyTakesEffectAtEndOfFrameAndHandlesReadEmpty) {
    Recorder* r = MakeRecorder("a");
    SceneObject* child = r->sceneObject().CreateChild("child");
    Ref<SceneObject> objectRef = &r->sceneObject();
    Ref<Recorder> componentRef = r;
    Ref<SceneObject> childRef = child;
    RunFrames(1);

    struct DestroyInUpdate : Behaviour<DestroyInUpdate> {
        Ref<SceneObject> victim;
        bool sawItAfterDestroy = false;
        void Update() override {
            // A handle reads false once its object is gone, which keeps a later Update from
            // destroying it again.
            if (!victim) return;
            Destroy(victim.get());
            sawItAfterDestroy = static_cast<bool>(victim);
        }
    };
    auto* killer = SceneObject::Create("killer")->AddComponent<DestroyInUpdate>();
    killer->victim = objectRef;
    calls.clear();
    RunFrames(1);
    EXPECT_TRUE(killer->sawItAfterDestroy) << "destroy is deferred to the end of the frame";
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_EQ(componentRef.get(), nullptr);
    EXPECT_EQ(calls.back(), "a.OnDestroy");
    EXPECT_EQ(SceneObject::Find("a"), nullptr);
}

TEST_F(Lifecycle, HandleToReusedSlotStaysEmpty) {
    SceneObject* first = SceneObject::Create("first");
    Ref<SceneObject> stale = first;
    DestroyNow(first);
    // Made right after the removal, so it can take over the freed slot; a handle that knew only
    // its slot would then read as the second object.
    SceneObject* second = SceneObject::Create("second");
    EXPECT_FALSE(stale);
    EXPECT_TRUE(Ref<SceneObject>(second));
}

TEST_F(Lifecycle, OnlyOverriddenCallbacksAreDispatched) {
    auto* plain = SceneObject::Create("p")->AddComponent<Plain>();
    auto* rec = MakeRecorder("r");
    EXPECT_EQ(plain->callbacks(), 0u);
    // Recorder also overrides Awake, Start and others, but the mask holds just the three callbacks
    // that recur from frame to frame.
    EXPECT_EQ(rec->callbacks(), Component::kUpdate | Component::kLateUpdate | Component::kFixedUpdate);
}

TEST_F(Lifecycle, FixedStepsFollowScaledTime) {
    struct Counter : Behaviour<Counter> {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* c = SceneObject::Create("c")->AddComponent<Counter>();
    Time::timeScale = 1.5f;
    RunFrames(60);  // one real second at 1.5: 1.5 s of game time, 75 steps
    EXPECT_EQ(c->steps, 75);
    Time::timeScale = 0.0f;
    RunFrames(10);
    EXPECT_EQ(c->steps, 75);
    Time::timeScale = 1.0f;
    // At normal speed 1 s would be 50 steps of 0.02 s, so the cap is what decides here. Setting
    // the scale back to 1 also keeps the static value from leaking into later tests.
    RunFrames(1, 1.0f);  // a long frame is capped: at most eight steps
    EXPECT_EQ(c->steps, 75 + 8);
}

namespace {
struct CountingSystem : EngineSystem {};
// Added in place of its base, to show that a lookup by base type finds a derived system.
struct CountingSystemKind : CountingSystem {};
struct OtherSystem : EngineSystem {};
}  // namespace

// Systems are looked up many times a frame and the answer kept: it must follow every change of
// the engine's systems, including a reset that replaces them.
TEST_F(Lifecycle, SystemLookupsFollowTheSystemsAsTheyChange) {
    Engine& engine = Engine::Get();
    EXPECT_EQ(engine.FindSystem<CountingSystem>(), nullptr);
    engine.AddSystem(std::make_unique<OtherSystem>());
    // The earlier miss may be remembered; adding an unrelated system must not turn it into a hit.
    EXPECT_EQ(engine.FindSystem<CountingSystem>(), nullptr);
    auto kind = std::make_unique<CountingSystemKind>();
    // Taken before the move, since the engine owns the system afterwards.
    CountingSystemKind* added = kind.get();
    engine.AddSystem(std::move(kind));
    EXPECT_EQ(engine.FindSystem<CountingSystem>(), added);
    EXPECT_EQ(&engine.GetSystem<CountingSystem>(), added) << "found, not made anew";
    engine.Reset();
    EXPECT_EQ(engine.FindSystem<CountingSystem>(), nullptr);
    // With none present GetSystem makes one, and the next lookup must return it, not the miss just
    // seen.
    CountingSystem& made = engine.GetSystem<CountingSystem>();
    EXPECT_EQ(engine.FindSystem<CountingSystem>(), &made);
}
