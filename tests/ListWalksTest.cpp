// The engine walks its lists (systems, hooks, listeners, an object's components and children, a
// subtree being torn down) while it calls out; what it calls may add to or take from the very list
// being walked.
#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Transform.h"
#include "support/EngineTest.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

std::vector<std::string> calls;

enum class Phase { FixedStep, BeforeUpdate, AfterLateUpdate, Render, SceneUnloaded };

const char* PhaseName(Phase p) {
    switch (p) {
        case Phase::FixedStep: return "FixedStep";
        case Phase::BeforeUpdate: return "BeforeUpdate";
        case Phase::AfterLateUpdate: return "AfterLateUpdate";
        case Phase::Render: return "Render";
        case Phase::SceneUnloaded: return "SceneUnloaded";
    }
    return "?";
}

// Records each phase it runs in; `onPhase` runs inside the phase, before the record.
struct RecordingSystem : EngineSystem {
    RecordingSystem(std::string name, int place) : label(std::move(name)), rank(place) {}
    std::string label;
    int rank;
    std::function<void(Phase)> onPhase;

    int order() const override { return rank; }
    void Note(Phase p) {
        if (onPhase) onPhase(p);
        calls.push_back(label + "." + PhaseName(p));
    }
    void FixedStep(float) override { Note(Phase::FixedStep); }
    void BeforeUpdate() override { Note(Phase::BeforeUpdate); }
    void AfterLateUpdate() override { Note(Phase::AfterLateUpdate); }
    void Render() override { Note(Phase::Render); }
    void SceneUnloaded() override { Note(Phase::SceneUnloaded); }
};

int Count(const std::string& call) {
    int n = 0;
    for (const std::string& c : calls) n += c == call ? 1 : 0;
    return n;
}

class ListWalks : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        calls.clear();
        Engine::Get().RegisterScene(0, "A", [](Scene&) {});
    }
};

class SystemsWalk : public ListWalks, public testing::WithParamInterface<Phase> {};

// A system made inside a phase (as a canvas's OnEnable makes the interface's) sorts in before and
// after the one that made it. The walk under way goes on over the systems it started with: each of
// those runs once, and the newcomers join from the next phase on.
TEST_P(SystemsWalk, ASystemAddedDuringAPhaseJoinsFromTheNextPhase) {
    const Phase phase = GetParam();
    Engine& engine = Engine::Get();
    engine.LoadSceneNow(0);
    for (int i = 0; i < 6; ++i) engine.AddSystem(std::make_unique<RecordingSystem>("old" + std::to_string(i), 2 * i));
    auto maker = std::make_unique<RecordingSystem>("maker", 5);
    maker->onPhase = [&, added = false](Phase p) mutable {
        if (p != phase || added) return;
        added = true;
        // Enough of them to move the list's storage, on both sides of the maker.
        for (int i = 0; i < 16; ++i) engine.AddSystem(std::make_unique<RecordingSystem>("new", i % 2 ? 1 : 11));
    };
    engine.AddSystem(std::move(maker));
    engine.Frame(0.02f);
    if (phase == Phase::SceneUnloaded) engine.LoadSceneNow(0);

    EXPECT_EQ(Count(std::string("maker.") + PhaseName(phase)), 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Count("old" + std::to_string(i) + "." + PhaseName(phase)), 1) << i;
    EXPECT_EQ(Count(std::string("new.") + PhaseName(phase)), 0) << "the walk under way goes on over the old list";
    calls.clear();
    engine.Frame(0.02f);
    EXPECT_EQ(Count("new.BeforeUpdate"), 16);
    EXPECT_EQ(Count("new.Render"), 16);
    EXPECT_EQ(Count("maker.Render"), 1);
}

INSTANTIATE_TEST_SUITE_P(Phases, SystemsWalk,
                         testing::Values(Phase::FixedStep, Phase::BeforeUpdate, Phase::AfterLateUpdate, Phase::Render,
                                         Phase::SceneUnloaded),
                         [](const auto& p) { return std::string(PhaseName(p.param)); });

// Start-up hooks run once, so one added by a hook runs in the same pass; a scene-change listener
// added by a listener waits for the next change, as an event's listeners do.
TEST_F(ListWalks, HooksAndSceneChangeListenersAddedWhileTheyRun) {
    Engine& engine = Engine::Get();
    for (int i = 0; i < 8; ++i)
        engine.AddStartupHook([&engine, i] {
            calls.push_back("hook" + std::to_string(i));
            if (i == 0)
                for (int k = 0; k < 8; ++k) engine.AddStartupHook([] { calls.push_back("late hook"); });
        });
    for (int i = 0; i < 8; ++i)
        engine.AddSceneChangeListener([&engine, i] {
            calls.push_back("listener" + std::to_string(i));
            if (i == 0) engine.AddSceneChangeListener([] { calls.push_back("late listener"); });
        });
    engine.LoadSceneNow(0);
    EXPECT_EQ(Count("late hook"), 8);
    EXPECT_EQ(Count("listener7"), 1);
    EXPECT_EQ(Count("late listener"), 0);
    calls.clear();
    engine.LoadSceneNow(0);
    EXPECT_EQ(Count("late hook"), 0) << "start-up hooks run once";
    EXPECT_EQ(Count("late listener"), 1);
}

// A component whose callbacks act on its own object, a sibling or a child while the object is
// being switched on, off or torn down.
struct Meddler : Behaviour<Meddler> {
    explicit Meddler(std::string name = "") : label(std::move(name)) {}
    std::string label;
    std::function<void(Meddler&)> onEnable, onDisable, onDestroy;
    void OnEnable() override {
        calls.push_back(label + ".OnEnable");
        if (onEnable) std::exchange(onEnable, nullptr)(*this);
    }
    void OnDisable() override {
        calls.push_back(label + ".OnDisable");
        if (onDisable) std::exchange(onDisable, nullptr)(*this);
    }
    void OnDestroy() override {
        calls.push_back(label + ".OnDestroy");
        if (onDestroy) std::exchange(onDestroy, nullptr)(*this);
    }
};

struct ActivationCase {
    const char* name;
    // Wires a callback into the parent (holding meddlers "a", "b", "d" in that order) or its
    // children "c1", "c2", "c3" (each with a meddler of its name).
    std::function<void(SceneObject& parent)> wire;
    bool deactivate;  // the pass under test switches the parent off (else on)
    std::vector<std::string> expected;  // the OnEnable/OnDisable calls of the pass, in order
};

class ActivationWalk : public ListWalks, public testing::WithParamInterface<ActivationCase> {};

Meddler& MeddlerOf(SceneObject& parent, const std::string& label) {
    for (Meddler* m : parent.GetComponentsInChildren<Meddler>(true))
        if (m->label == label) return *m;
    throw std::logic_error("no meddler " + label);
}

// Switching an object on or off walks its components and children while their callbacks run:
// one that moves itself away, destroys a sibling or the object, or switches the object back must
// not make the walk skip, repeat or switch on anything of an object that is off.
TEST_P(ActivationWalk, EveryComponentAndChildIsSwitchedOnceAndOnlyWhileItsObjectIs) {
    const ActivationCase& c = GetParam();
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject::Create("elsewhere");
    if (!c.deactivate) parent->SetActive(false);
    for (const char* name : {"a", "b", "d"}) parent->AddComponent<Meddler>(name);
    for (const char* name : {"c1", "c2", "c3"}) parent->CreateChild(name)->AddComponent<Meddler>(name);
    c.wire(*parent);
    calls.clear();
    parent->SetActive(!c.deactivate);
    std::vector<std::string> switched;
    for (const std::string& call : calls)
        if (call.ends_with("OnEnable") || call.ends_with("OnDisable")) switched.push_back(call);
    EXPECT_EQ(switched, c.expected);
    RunFrames(2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ActivationWalk,
    testing::Values(
        ActivationCase{"AChildMovesItselfAway",
                       [](SceneObject& parent) {
                           MeddlerOf(parent, "c1").onEnable = [](Meddler& m) {
                               m.transform().SetParent(&SceneObject::Find("elsewhere")->transform(), false);
                           };
                       },
                       false,
                       {"a.OnEnable", "b.OnEnable", "d.OnEnable", "c1.OnEnable", "c2.OnEnable", "c3.OnEnable"}},
        ActivationCase{"AComponentDestroysTheOneBeforeItAtOnce",
                       [](SceneObject& parent) {
                           Meddler* a = &MeddlerOf(parent, "a");
                           MeddlerOf(parent, "b").onEnable = [a](Meddler&) { DestroyNow(a); };
                       },
                       false,
                       {"a.OnEnable", "b.OnEnable", "a.OnDisable", "d.OnEnable", "c1.OnEnable", "c2.OnEnable",
                        "c3.OnEnable"}},
        ActivationCase{"AComponentSwitchesItsObjectBackOff",
                       [](SceneObject& parent) {
                           // Woken once already, so the rest would be enabled straight away.
                           parent.SetActive(true);
                           parent.SetActive(false);
                           MeddlerOf(parent, "a").onEnable = [](Meddler& m) { m.sceneObject().SetActive(false); };
                       },
                       false,
                       {"a.OnEnable", "a.OnDisable"}},
        ActivationCase{"AChildDestroysTheOneBeforeItAtOnce",
                       [](SceneObject& parent) {
                           SceneObject* c1 = &MeddlerOf(parent, "c1").sceneObject();
                           MeddlerOf(parent, "c2").onDisable = [c1](Meddler&) { DestroyNow(c1); };
                       },
                       true,
                       {"a.OnDisable", "b.OnDisable", "d.OnDisable", "c1.OnDisable", "c2.OnDisable", "c3.OnDisable"}},
        ActivationCase{"AComponentDestroysItsObjectAtOnce",
                       [](SceneObject& parent) {
                           MeddlerOf(parent, "a").onDisable = [](Meddler& m) { DestroyNow(&m.sceneObject()); };
                       },
                       true,
                       // The teardown tells the rest; the pass that was under way stops.
                       {"a.OnDisable", "b.OnDisable", "d.OnDisable", "c1.OnDisable", "c2.OnDisable", "c3.OnDisable"}}),
    [](const auto& p) { return std::string(p.param.name); });

// Tearing down a subtree, or a whole scene, while a callback destroys more of it at once: every
// component is told once, and nothing freed is touched.
TEST_F(ListWalks, TeardownThatDestroysMoreOfItselfAtOnce) {
    Engine& engine = Engine::Get();
    engine.RegisterScene(1, "B", [](Scene& scene) {
        SceneObject* first = scene.CreateSceneObject("first");
        SceneObject* second = scene.CreateSceneObject("second");
        Meddler* m = first->AddComponent<Meddler>("first");
        second->AddComponent<Meddler>("second");
        SceneObject* child = first->CreateChild("child");
        child->AddComponent<Meddler>("child");
        SceneObject* grandchild = child->CreateChild("grandchild");
        grandchild->AddComponent<Meddler>("grandchild");
        // The first root's teardown takes the other root and its own grandchild with it.
        m->onDestroy = [second, grandchild](Meddler&) {
            DestroyNow(grandchild);
            DestroyNow(second);
        };
    });
    engine.LoadSceneNow(1);
    calls.clear();
    engine.LoadSceneNow(0);
    for (const char* label : {"first", "second", "child", "grandchild"})
        EXPECT_EQ(Count(std::string(label) + ".OnDestroy"), 1) << label;
}

}  // namespace
