/*
 * Drives scenes, objects and components from creation to removal, one Frame call at a time. A
 * component on an active object gets Awake, and OnEnable if enabled, at once or when the outermost
 * batch ends; its Start waits in a queue that Frame drains before the fixed steps and again before
 * Update. LateUpdate, rendering, queued destroys and scene loads follow in that order. The queues
 * hold ids and resolve them on use, because a callback may destroy what was queued. The dispatch
 * lists hold raw pointers, so EndOfLife must blank a component's entries before its memory goes.
 */
#include "platform/core/Engine.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Installer.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"
#include "platform/storage/StorageStatus.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <vector>

namespace {
// These index Component::dispatchIndex_ and must match the order of the lists array in
// UnregisterDispatch.
constexpr int kUpdateList = 0;
constexpr int kLateUpdateList = 1;
constexpr int kFixedUpdateList = 2;

// Gives null when the id no longer resolves or belongs to something other than a component, so
// callers test the result.
Component* ResolveComponent(ObjectId id) {
    return dynamic_cast<Component*>(ObjectRegistry::Resolve(id));
}

// Filled during static initialisation, so it must exist before any registration asks for it.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine()
    : activeScene_(std::make_unique<Scene>(-1, "Untitled")),
      keptScene_(std::make_unique<Scene>(-1, "KeepAcrossScenes")) {}

// At process exit the scenes simply go (no callbacks); members die before the systems they use.
Engine::~Engine() = default;

// Brings the engine back to its starting state within one process. The reset hooks stay registered
// and run last, on top of the fresh state.
void Engine::Reset() {
    // Both scenes go first, while the systems still exist, because OnDisable and OnDestroy
    // callbacks run here and may use them.
    UnloadScene(*activeScene_);
    UnloadScene(*keptScene_);
    activeScene_ = std::make_unique<Scene>(-1, "Untitled");
    keptScene_ = std::make_unique<Scene>(-1, "KeepAcrossScenes");
    SceneObject::SearchChanged();
    routines_.StopAll();
    systems_.clear();
    // A new number rather than zero: a version remembered from before the reset can then never
    // match.
    systemsVersion_ = NewSystemsVersion();
    systemsWalk_ = std::make_shared<std::vector<EngineSystem*>>();
    sceneRegistry_.clear();
    pendingLoad_.reset();
    asyncLoads_.clear();
    startupHooks_.clear();
    sceneChangeListeners_.clear();
    startupHooksRan_ = false;
    update_ = {};
    lateUpdate_ = {};
    fixedUpdate_ = {};
    startQueue_.clear();
    pendingAwake_.clear();
    destroyQueue_.clear();
    delayedDestroys_.clear();
    pendingCalls_.clear();
    deferDepth_ = 0;
    fixedAccumulator_ = 0.0;
    // A test that breaks the data folder must not leave the next one told its saves failed.
    StorageStatus::ResetForTests();
    Time::Reset();
    // What runs after a reset draws the same numbers whatever ran before it.
    Random::InitState(0);
    // By index: a hook may register another.
    for (size_t i = 0; i < ResetHooks().size(); ++i) {
        // A copy, because a registration made inside the hook can grow the vector and move the
        // function that is running.
        const auto hook = ResetHooks()[i];
        hook();
    }
}

// The constant result lets a registration serve as the initialiser of a static variable.
bool Engine::AddResetHook(std::function<void()> hook) {
    ResetHooks().push_back(std::move(hook));
    return true;
}

// Keeps systems_ sorted by order(), with equal orders in the sequence they were added: into 10,
// 20, 30 a second 20 goes between the first 20 and the 30.
void Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    auto pos = std::upper_bound(systems_.begin(), systems_.end(), system->order(),
                                [](int order, const auto& s) { return order < s->order(); });
    systems_.insert(pos, std::move(system));
    systemsVersion_ = NewSystemsVersion();
    // A new list replaces the old one instead of being edited, so whoever still holds the old
    // shared pointer keeps walking an unchanged vector.
    auto walk = std::make_shared<std::vector<EngineSystem*>>();
    for (const auto& s : systems_) walk->push_back(s.get());
    systemsWalk_ = std::move(walk);
}

// Numbers start at 1 and are shared by the whole process, so no two changes of the system list get
// the same one.
std::uint64_t Engine::NewSystemsVersion() {
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

// ---- frame ---------------------------------------------------------------------------------

void Engine::Frame(float unscaledDeltaTime) {
    ++Time::frameCount;
    Time::unscaledDeltaTime = unscaledDeltaTime;
    Time::unscaledTime += unscaledDeltaTime;
    Time::realTime += unscaledDeltaTime;
    // The cap applies before the time scale, so a long stall moves game time by at most
    // kMaximumDeltaTime times the scale. The unscaled clocks above take the full length.
    Time::deltaTime =
        Time::paused() ? 0.0f : std::min(unscaledDeltaTime, Time::kMaximumDeltaTime) * Time::timeScale;
    // Moves a fifth of the way to the newest value: 0.020 smoothed and 0.030 measured give 0.022.
    // The first frame has nothing to blend with and takes its value as it is.
    Time::smoothedDeltaTime = Time::frameCount == 1 ? Time::deltaTime
                                                  : Time::smoothedDeltaTime + 0.2f * (Time::deltaTime - Time::smoothedDeltaTime);
    Time::time += Time::deltaTime;

    // Start must come before the fixed steps, because readyForUpdate refuses components that have
    // not started.
    RunPendingStarts();

    fixedAccumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    int steps = 0;
    // Spends the stored time in whole steps and keeps the rest for the next frame. With a step of
    // 0.02 and 0.05 stored, two steps run, 0.01 stays and fixedStepFraction becomes 0.5. The small
    // tolerance lets a step run when rounding leaves the sum a hair short.
    while (fixedAccumulator_ >= Time::fixedDeltaTime - 1e-9 && Time::fixedDeltaTime > 0.0f) {
        if (steps == Time::kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0.0;  // too far behind: drop the rest rather than spiral
            break;
        }
        // During a step, code that reads deltaTime sees the step's length. The frame's own value
        // is put back after each step, so Update and LateUpdate get the right one.
        Time::deltaTime = Time::fixedDeltaTime;
        Time::fixedTime += Time::fixedDeltaTime;
        Dispatch(fixedUpdate_, &Component::FixedUpdate);
        ForEachSystem([](EngineSystem& s) { s.FixedStep(Time::fixedDeltaTime); });
        routines_.ResumeFixedUpdate();
        Time::deltaTime = frameDelta;
        fixedAccumulator_ -= Time::fixedDeltaTime;
        ++steps;
    }
    Time::fixedStepFraction =
        Time::fixedDeltaTime > 0.0f ? static_cast<float>(std::clamp(fixedAccumulator_ / Time::fixedDeltaTime, 0.0, 1.0))
                                    : 0.0f;

    ForEachSystem([](EngineSystem& s) { s.BeforeUpdate(); });
    // Components activated during the fixed steps or by BeforeUpdate start here, in time for this
    // frame's Update.
    RunPendingStarts();
    Dispatch(update_, &Component::Update);
    routines_.ResumeFrameWaits();
    ProcessCalls();
    Dispatch(lateUpdate_, &Component::LateUpdate);
    ForEachSystem([](EngineSystem& s) { s.AfterLateUpdate(); });
    ForEachSystem([](EngineSystem& s) { s.Render(); });
    routines_.ResumeEndOfFrame();
    // Queued destroys wait until rendering and the end-of-frame routines are over, so an object
    // passed to Destroy in Update still exists for the rest of the frame's passes.
    ProcessDestroys();
    // Compaction moves entries, which would make a running Dispatch skip some, so it happens here,
    // after this frame's passes and destroys.
    Compact(update_, kUpdateList);
    Compact(lateUpdate_, kLateUpdateList);
    Compact(fixedUpdate_, kFixedUpdateList);
    // Last, so a requested load replaces the active scene when no component callback of this frame
    // is still running.
    ProcessSceneLoads();
}

void Engine::Dispatch(DispatchList& list, void (Component::*callback)()) {
    // Components added during the pass join it; removed ones leave a null hole.
    for (size_t i = 0; i < list.items.size(); ++i) {
        Component* c = list.items[i];
        // Disabled and inactive components keep their place in the list and are passed over here.
        if (c && c->readyForUpdate()) (c->*callback)();
    }
}

void Engine::RunPendingStarts() {
    // Start may create components that queue their own Start: loop until the queue settles.
    while (!startQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(startQueue_);
        for (ObjectId id : queue) {
            Component* c = ResolveComponent(id);
            if (!c) continue;
            // Cleared even if Start is then skipped: a component disabled before its Start is
            // queued again by ActivateComponent when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || !c->isActiveAndEnabled()) continue;
            c->started_ = true;
            c->Start();
        }
    }
}

// ---- lifecycle -----------------------------------------------------------------------------

void Engine::OnComponentAttached(Component& c) {
    if (c.sceneObject().activeInHierarchy()) ActivateComponent(c);
}

// Brings a component as far into its life as its state allows, and may be called repeatedly: the
// awoken_, enableCalled_ and startQueued_ flags keep a step from being done twice. Awake runs even
// for a disabled component; OnEnable and Start need it enabled.
void Engine::ActivateComponent(Component& c) {
    if (c.destroyPending_) return;
    if (deferDepth_ > 0) {
        pendingAwake_.push_back(c.instanceId());
        return;
    }
    if (!c.awoken_) {
        // Set before the callback, so that an activation caused from inside Awake does not run
        // Awake again.
        c.awoken_ = true;
        RegisterDispatch(c);
        c.Awake();
        if (!c.sceneObject().activeInHierarchy()) return;  // Awake may deactivate its own object
    }
    // Tested after Awake because Awake may change the enabled flag. If it enabled the component
    // itself, the nested call has already run OnEnable and this part is skipped.
    if (c.enabled_ && !c.enableCalled_) {
        c.enableCalled_ = true;
        c.OnEnable();
        if (!c.started_ && !c.startQueued_) {
            c.startQueued_ = true;
            startQueue_.push_back(c.instanceId());
        }
    }
}

void Engine::DeactivateComponent(Component& c) {
    // Taken first: OnDisable may destroy the component's object at once.
    const ObjectId id = c.instanceId();
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    // By id, since the component may be gone by now. Routines end here on deactivation, whereas
    // OnComponentEnabledChanged does not stop them when only the component is disabled.
    routines_.StopAll(id);
}

void Engine::OnComponentEnabledChanged(Component& c) {
    // Before Awake, or on an inactive object, the flag is merely stored; ActivateComponent acts on
    // it later.
    if (!c.awoken_ || !c.sceneObject().activeInHierarchy()) return;
    if (c.enabled_) {
        ActivateComponent(c);
    } else if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
}

void Engine::EndBatch() {
    // Batches nest and only the outermost one drains the list. The depth is zero by then, so the
    // activations below take effect instead of being put off again.
    if (--deferDepth_ > 0) return;
    // Awake and OnEnable in creation order, once everything in the batch exists.
    while (!pendingAwake_.empty()) {
        std::vector<ObjectId> pending;
        pending.swap(pendingAwake_);
        for (ObjectId id : pending) {
            Component* c = ResolveComponent(id);
            // The object may have been deactivated or destroyed since it was queued. A component
            // queued twice does no harm, as its flags make the second activation do nothing.
            if (c && c->sceneObject().activeInHierarchy()) ActivateComponent(*c);
        }
    }
}

// Lists the component only for the callbacks its type overrides, and notes each position so
// UnregisterDispatch can find the entry without a search.
void Engine::RegisterDispatch(Component& c) {
    const uint32_t mask = c.callbacks();
    auto add = [&](DispatchList& list, int which, uint32_t bit) {
        if (!(mask & bit)) return;
        c.dispatchIndex_[which] = static_cast<int32_t>(list.items.size());
        list.items.push_back(&c);
    };
    add(update_, kUpdateList, Component::kUpdate);
    add(lateUpdate_, kLateUpdateList, Component::kLateUpdate);
    add(fixedUpdate_, kFixedUpdateList, Component::kFixedUpdate);
}

void Engine::UnregisterDispatch(Component& c) {
    DispatchList* lists[] = {&update_, &lateUpdate_, &fixedUpdate_};
    for (int which = 0; which < 3; ++which) {
        const int32_t index = c.dispatchIndex_[which];
        if (index < 0) continue;
        // Blanked rather than erased, as erasing would shift later entries under a Dispatch that
        // is walking the list and make their stored indexes wrong.
        lists[which]->items[static_cast<size_t>(index)] = nullptr;
        ++lists[which]->holes;
        c.dispatchIndex_[which] = -1;
    }
}

// Closes the holes while keeping the order and renumbers the survivors: A, null, B becomes A, B,
// and B's index goes from 2 to 1. Writing in place works because out never passes the entry being
// read.
void Engine::Compact(DispatchList& list, int which) {
    if (list.holes == 0) return;
    size_t out = 0;
    for (Component* c : list.items) {
        if (!c) continue;
        c->dispatchIndex_[which] = static_cast<int32_t>(out);
        list.items[out++] = c;
    }
    list.items.resize(out);
    list.holes = 0;
}

// ---- delayed calls -------------------------------------------------------------------------

void Engine::ScheduleCall(Component& owner, std::string name, std::function<void()> call, float delay,
                            float repeat) {
    // The due time is in game time, so it does not advance while paused. The frame number keeps a
    // call with no delay from running in the frame that scheduled it.
    pendingCalls_.push_back({owner.instanceId(), std::move(name), std::move(call), Time::time + delay, repeat,
                        Time::frameCount});
}

void Engine::CancelCalls(const Component& owner, const std::string* name) {
    // Emptied, not erased, because a call run by ProcessCalls may cancel others while that loop
    // indexes the vector. A null name cancels all of the owner's calls, including unnamed ones.
    for (auto& inv : pendingCalls_)
        if (inv.owner == owner.instanceId() && (!name || inv.name == *name)) inv.call = nullptr;
}

bool Engine::IsCallPending(const Component& owner, const std::string& name) const {
    return std::any_of(pendingCalls_.begin(), pendingCalls_.end(), [&](const PendingCall& inv) {
        // Cancelled entries stay until the next cleanup and are not counted. A one-shot call is
        // emptied before it runs, so it is no longer pending inside its own body.
        return inv.call && inv.owner == owner.instanceId() && inv.name == name;
    });
}

void Engine::ProcessCalls() {
    // Taken once, so calls scheduled by the ones running here wait for a later frame.
    const size_t count = pendingCalls_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!pendingCalls_[i].call || pendingCalls_[i].frame >= Time::frameCount || Time::time < pendingCalls_[i].due) continue;
        // A destroyed owner takes its calls with it.
        if (!ResolveComponent(pendingCalls_[i].owner)) {
            pendingCalls_[i].call = nullptr;
            continue;
        }
        // The copy also keeps the function alive when the call cancels itself. The next due time
        // counts from the last due time, not from now, so late frames add no drift: due at 1.0
        // with a repeat of 0.5 and run at 1.1, it is next due at 1.5. An entry runs at most once
        // per frame, so missed repeats catch up over the following frames.
        auto call = pendingCalls_[i].call;  // the call may schedule more invokes and grow the vector
        if (pendingCalls_[i].repeat > 0.0f)
            pendingCalls_[i].due += pendingCalls_[i].repeat;
        else
            pendingCalls_[i].call = nullptr;
        call();
    }
    std::erase_if(pendingCalls_, [](const PendingCall& inv) { return !inv.call; });
}

// ---- destruction ---------------------------------------------------------------------------

void Engine::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    if (delaySeconds > 0.0f) {
        // Only the id is kept, so a target destroyed earlier by other means resolves to nothing
        // when its time comes.
        delayedDestroys_.push_back({object->instanceId(), Time::time + delaySeconds});
        return;
    }
    SceneObject::SearchChanged();
    if (auto* go = dynamic_cast<SceneObject*>(object)) {
        if (go->destroyPending_) return;
        std::vector<SceneObject*> subtree;
        CollectSubtree(*go, subtree);
        // The whole subtree is marked now, so its components can no longer be activated and are
        // left out of clones, although only the top object is queued.
        for (SceneObject* o : subtree) {
            o->destroyPending_ = true;
            for (auto& c : o->components_) c->destroyPending_ = true;
        }
    } else if (auto* c = dynamic_cast<Component*>(object)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("Destroying the transform component is not allowed: destroy its object instead");
            return;
        }
        if (c->destroyPending_) return;
        c->destroyPending_ = true;
    }
    destroyQueue_.push_back(object->instanceId());
}

// Works without the queue: callbacks run and memory goes before it returns, so the caller must not
// use the object afterwards. Transforms are ignored here without a log line.
void Engine::DestroyNow(Object* object) {
    if (!object) return;
    if (auto* go = dynamic_cast<SceneObject*>(object))
        DestroySceneObjectNow(*go);
    else if (auto* c = dynamic_cast<Component*>(object); c && !dynamic_cast<Transform*>(c))
        DestroyComponentNow(*c);
}

void Engine::ProcessDestroys() {
    for (auto& d : delayedDestroys_) {
        if (Time::time < d.due) continue;
        // A target that is due joins the queue drained below, so it goes in this same pass.
        Destroy(ObjectRegistry::Resolve(d.target));
        d.target = {};
    }
    std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return d.target == ObjectId{}; });

    // OnDestroy callbacks may destroy more: drain until nothing is left.
    while (!destroyQueue_.empty()) {
        std::vector<ObjectId> queue;
        queue.swap(destroyQueue_);
        for (ObjectId id : queue) {
            Object* o = ObjectRegistry::Resolve(id);
            // The object may already have gone along with a parent earlier in the queue.
            if (!o) continue;
            if (auto* go = dynamic_cast<SceneObject*>(o))
                DestroySceneObjectNow(*go);
            else if (auto* c = dynamic_cast<Component*>(o))
                DestroyComponentNow(*c);
        }
    }
}

// Parents come before their children in the list; DestroySceneObjectNow walks it backwards to free
// children first.
void Engine::CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out) {
    out.push_back(&root);
    for (size_t i = 0; i < root.transform().childCount(); ++i) CollectSubtree(root.transform().GetChild(i).sceneObject(), out);
}

// Runs the closing callbacks once, with OnDisable before OnDestroy. A component that never had
// Awake gets no OnDestroy. Both callbacks see the component still in its object; freeing it is
// left to the caller.
void Engine::EndOfLife(Component& c) {
    if (c.lifeEnded_) return;
    c.lifeEnded_ = true;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        c.OnDisable();
    }
    if (c.awoken_) c.OnDestroy();
    routines_.StopAll(c.instanceId());
    UnregisterDispatch(c);
}

void Engine::DestroyComponentNow(Component& c) {
    SceneObject::SearchChanged();
    c.destroyPending_ = true;
    EndOfLife(c);
    auto& list = c.sceneObject().components_;
    // Looked up after the callbacks, which may have added or removed neighbours and so changed its
    // position.
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void Engine::DestroySceneObjectNow(SceneObject& object) {
    SceneObject::SearchChanged();
    // Objects are remembered by id because the pointers gathered here can dangle once callbacks
    // start.
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    std::vector<ObjectId> ids;
    for (SceneObject* o : subtree) {
        o->destroyPending_ = true;
        ids.push_back(o->instanceId());
    }
    // Every callback runs while the whole subtree still exists, unless a callback destroys part of
    // it at once: each object is looked up again, and its components by index, as callbacks may add.
    for (ObjectId id : ids) {
        auto* o = dynamic_cast<SceneObject*>(ObjectRegistry::Resolve(id));
        if (!o) continue;
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            c.destroyPending_ = true;
            EndOfLife(c);
        }
    }
    auto* root = dynamic_cast<SceneObject*>(ObjectRegistry::Resolve(ids.front()));
    if (!root) return;
    // The surviving parent must drop its link to this transform before the memory goes.
    root->transform().DetachFromParent();
    // Children first, so no object outlives the transform links it points through.
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        auto* o = dynamic_cast<SceneObject*>(ObjectRegistry::Resolve(*it));
        if (!o) continue;
        o->transform().children_.clear();
        o->transform().parent_ = nullptr;
        // The owner returned by Release ends with this loop pass, and the object with it.
        auto owned = o->scene_->Release(*o);
    }
}

// ---- cloning -------------------------------------------------------------------------------

SceneObject* Engine::CloneHierarchy(const SceneObject& original, Scene& scene, Transform* parent, CloneMap& map,
                                   std::vector<Component*>& clones) {
    SceneObject* copy = scene.CreateSceneObject(original.name);
    copy->tag_ = original.tag_;
    SceneObject::SearchChanged();
    copy->layer_ = original.layer_;
    copy->activeSelf_ = original.activeSelf_;
    map.Add(original, *copy);
    Transform& t = copy->transform();
    const Transform& src = original.transform();
    t.localPosition_ = src.localPosition_;
    t.localRotation_ = src.localRotation_;
    t.localScale_ = src.localScale_;
    map.Add(src, t);
    // The link is made on both sides by hand, and the copied local values stay relative to the new
    // parent.
    if (parent) {
        t.parent_ = parent;
        parent->children_.push_back(&t);
    }
    // Needs the parent's state, which is final by now because parents are cloned before children.
    // A copy without a parent depends on its own active flag alone.
    copy->RefreshActiveInHierarchy(parent ? parent->sceneObject().activeInHierarchy() : true);
    // Starts at 1 because the new object already has its transform, filled in above.
    for (size_t i = 1; i < original.components_.size(); ++i) {
        const Component& c = *original.components_[i];
        if (c.destroyPending_) continue;
        Component* cloned = copy->AddComponentCopy(c);
        map.Add(c, *cloned);
        clones.push_back(cloned);
    }
    for (const Transform* child : src.children_)
        if (!child->sceneObject().destroyPending_) CloneHierarchy(child->sceneObject(), scene, &t, map, clones);
    return copy;
}

SceneObject* Engine::Instantiate(const SceneObject& original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

SceneObject* Engine::Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                                Transform* parent) {
    return InstantiateAt(original, parent, &position, &rotation);
}

SceneObject* Engine::InstantiateAt(const SceneObject& original, Transform* parent, const Vector3* position,
                                  const Quaternion* rotation) {
    // Without a parent the copy goes to the active scene, even when the original lives in another
    // one.
    Scene& scene = parent ? parent->sceneObject().scene() : *activeScene_;
    CloneMap map;
    std::vector<Component*> clones;
    SceneObject* copy = nullptr;
    {
        // The batch holds back Awake and OnEnable until the copy has its name, its place and its
        // remapped references.
        LifecycleBatch batch;
        copy = CloneHierarchy(original, scene, parent, map, clones);
        copy->name = original.name + "(Clone)";
        // Position and rotation come as a pair: a caller gives both or neither.
        if (position) copy->transform().SetPositionAndRotation(*position, *rotation);
        // Only after the whole tree is copied, since a reference may point to an object cloned
        // later than its holder. References to objects outside the template are not in the map and
        // stay as they are.
        for (Component* c : clones) c->RemapReferences(map);
    }
    return copy;
}

void Engine::MoveToScene(SceneObject& object, Scene& target) {
    std::vector<SceneObject*> subtree;
    CollectSubtree(object, subtree);
    // Ownership passes from scene to scene object by object; no lifecycle callback is called here.
    for (SceneObject* o : subtree) {
        if (o->scene_ == &target) continue;
        auto owned = o->scene_->Release(*o);
        if (owned) target.Adopt(std::move(owned));
    }
}

void Engine::KeepAcrossScenes(SceneObject& object) {
    // The whole tree moves, from its topmost parent down, because UnloadScene destroys complete
    // trees and would take a child along with its root.
    Transform& root = object.transform().root();
    MoveToScene(root.sceneObject(), *keptScene_);
}

// ---- scenes --------------------------------------------------------------------------------

void Engine::RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder) {
    // Registering an index again replaces the earlier entry.
    sceneRegistry_[buildIndex] = {name, std::move(builder)};
}

std::vector<Scene*> Engine::loadedScenes() const {
    return {activeScene_.get(), keptScene_.get()};
}

bool Engine::LoadScene(int buildIndex) {
    if (!sceneRegistry_.contains(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        return false;
    }
    // Only a request, carried out at the end of the frame; the last one made before then wins.
    pendingLoad_ = buildIndex;
    return true;
}

bool Engine::LoadScene(const std::string& name) {
    for (const auto& [index, entry] : sceneRegistry_)
        if (entry.name == name) return LoadScene(index);
    Debug::LogError("Scene '" + name + "' is not in the scene list");
    return false;
}

std::shared_ptr<SceneLoadProgress> Engine::LoadSceneAsync(int buildIndex) {
    auto op = std::make_shared<SceneLoadProgress>();
    if (!sceneRegistry_.contains(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        return op;
    }
    op->progress = 0.9f;
    // Ready at the end of the next frame at the earliest. Until then, and as long as activation is
    // held back, progress stays at 0.9.
    asyncLoads_.push_back({buildIndex, op, Time::frameCount + 1});
    return op;
}

void Engine::ProcessSceneLoads() {
    std::optional<int> next = pendingLoad_;
    // Cleared before the load, so a LoadScene made by a callback of the new scene is kept for the
    // next frame.
    pendingLoad_.reset();
    std::shared_ptr<SceneLoadProgress> completed;
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end();) {
        // At most one asynchronous load finishes per frame. One held back by activateWhenReady
        // does not block those behind it.
        if (Time::frameCount >= it->readyFrame && it->operation->activateWhenReady) {
            if (!next) next = it->buildIndex;
            completed = it->operation;
            it = asyncLoads_.erase(it);
            break;
        }
        ++it;
    }
    if (!next) return;
    DoLoadScene(*next);
    if (completed) {
        completed->progress = 1.0f;
        // Set once the new scene is built, so whoever waits on isDone finds it in place.
        completed->isDone = true;
    }
}

// Unlike LoadScene, this destroys the active scene before it returns, so pointers into that scene
// are dead afterwards.
void Engine::LoadSceneNow(int buildIndex) {
    if (!sceneRegistry_.contains(buildIndex)) {
        Debug::LogError("Scene with build index " + std::to_string(buildIndex) + " is not in the scene list");
        return;
    }
    DoLoadScene(buildIndex);
}

void Engine::UnloadScene(Scene& scene) {
    // By id: an OnDestroy may take another root with it.
    std::vector<ObjectId> roots;
    for (SceneObject* root : scene.GetRootSceneObjects()) roots.push_back(root->instanceId());
    for (ObjectId id : roots)
        if (auto* root = dynamic_cast<SceneObject*>(ObjectRegistry::Resolve(id))) DestroySceneObjectNow(*root);
    // Objects made by OnDestroy callbacks during the unload go too.
    while (!scene.objects_.empty()) DestroySceneObjectNow(*scene.GetRootSceneObjects().front());
    // Last, so OnDestroy callbacks can still resolve the scene's bindings.
    scene.container().Clear();
}

// The build index must be registered, as the callers check. Listeners run while the old scene
// still exists; the systems' SceneUnloaded runs between the scenes, when activeScene_ is null.
void Engine::DoLoadScene(int buildIndex) {
    // Listeners added by a listener wait for the next change.
    const size_t listeners = sceneChangeListeners_.size();
    for (size_t i = 0; i < listeners; ++i) {
        const auto listener = sceneChangeListeners_[i];
        listener();
    }
    UnloadScene(*activeScene_);
    activeScene_.reset();
    ForEachSystem([](EngineSystem& s) { s.SceneUnloaded(); });
    const SceneEntry& entry = sceneRegistry_.at(buildIndex);
    activeScene_ = std::make_unique<Scene>(buildIndex, entry.name);
    SceneObject::SearchChanged();
    Scene& scene = *activeScene_;
    {
        // Awake and OnEnable of everything the builder makes wait for the end of this block, so
        // they find their dependencies injected.
        LifecycleBatch batch;
        entry.builder(scene);
        // All installers run before the first injection, so a consumer does not depend on where
        // its installer stands in the scene. Both loops go by index because objects may be added
        // on the way.
        for (size_t i = 0; i < scene.objects_.size(); ++i)
            for (auto* installer : scene.objects_[i]->GetComponents<Installer>()) installer->InstallBindings(scene.container());
        for (size_t i = 0; i < scene.objects_.size(); ++i) {
            SceneObject& o = *scene.objects_[i];
            if (o.isTemplate()) continue;
            for (size_t k = 0; k < o.components_.size(); ++k) o.components_[k]->Inject(scene.container());
        }
    }
    // Once per process or Reset, after the first scene's Awake calls and before its Start calls,
    // which wait for the next frame.
    if (!startupHooksRan_) {
        startupHooksRan_ = true;
        // By index and by copy: a hook may add another, which runs in this pass too.
        for (size_t i = 0; i < startupHooks_.size(); ++i) {
            const auto hook = startupHooks_[i];
            hook();
        }
    }
}

// These free functions forward to the one engine, so callers need not reach for it themselves.
SceneObject* Instantiate(const SceneObject& original, Transform* parent) {
    return Engine::Get().Instantiate(original, parent);
}

SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Engine::Get().Instantiate(original, position, rotation, parent);
}
