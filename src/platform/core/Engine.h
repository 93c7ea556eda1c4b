#pragma once

#include "platform/core/SceneLoadProgress.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CloneMap;
class Component;
class SceneObject;
class Transform;

using SceneBuilder = std::function<void(Scene&)>;

// The frame loop and everything that lives across it: loaded scenes, dispatch lists,
// routines, delayed calls, deferred destruction and scene changes.
class Engine {
public:
    static Engine& Get();

    // One frame of the given real duration, in the engine's fixed order.
    void Frame(float unscaledDeltaTime);
    // Clears every scene, routine, system and clock, reseeds Random with 0 and runs every reset
    // hook: a fresh engine and game for tests.
    void Reset();
    // Code above the engine registers how to clear its static state (singletons, shared lists,
    // static input values), so that no test depends on what ran before it. Hooks outlive Reset.
    static bool AddResetHook(std::function<void()> hook);

    template <class T>
    T& GetSystem() {
        if (T* found = FindSystem<T>()) return *found;
        auto created = std::make_unique<T>();
        T& ref = *created;
        AddSystem(std::move(created));
        return ref;
    }
    // Asked many times a frame (every physics query, every input read): the answer is kept until
    // the systems change, each change giving the engine a version no engine has had before.
    template <class T>
    T* FindSystem() const {
        thread_local std::uint64_t keptVersion = 0;
        thread_local T* kept = nullptr;
        if (keptVersion == systemsVersion_) return kept;
        kept = nullptr;
        for (auto& s : systems_)
            if (auto* t = dynamic_cast<T*>(s.get())) {
                kept = t;
                break;
            }
        keptVersion = systemsVersion_;
        return kept;
    }
    void AddSystem(std::unique_ptr<EngineSystem> system);

    // Scenes.
    void RegisterScene(int buildIndex, const std::string& name, SceneBuilder builder);
    bool LoadScene(int buildIndex);
    bool LoadScene(const std::string& name);
    std::shared_ptr<SceneLoadProgress> LoadSceneAsync(int buildIndex);
    Scene& activeScene() { return *activeScene_; }
    std::vector<Scene*> loadedScenes() const;
    // Loads a scene now, outside the frame: for start-up and tests.
    void LoadSceneNow(int buildIndex);
    void AddStartupHook(std::function<void()> hook) { startupHooks_.push_back(std::move(hook)); }
    void AddSceneChangeListener(std::function<void()> listener) { sceneChangeListeners_.push_back(std::move(listener)); }

    // Objects.
    void Destroy(Object* object, float delaySeconds = 0.0f);
    void DestroyNow(Object* object);
    SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
    SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                            Transform* parent = nullptr);
    void KeepAcrossScenes(SceneObject& object);

    RoutineScheduler& routines() { return routines_; }

    // Delayed calls.
    void ScheduleCall(Component& owner, std::string name, std::function<void()> call, float delay, float repeat);
    void CancelCalls(const Component& owner, const std::string* name);
    bool IsCallPending(const Component& owner, const std::string& name) const;

    // Lifecycle plumbing used by SceneObject and Component.
    void OnComponentAttached(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void OnComponentEnabledChanged(Component& c);

    // Holds Awake/OnEnable of objects made meanwhile until the batch ends (scene building, cloning).
    class LifecycleBatch {
    public:
        LifecycleBatch() { ++Engine::Get().deferDepth_; }
        ~LifecycleBatch() { Engine::Get().EndBatch(); }
        LifecycleBatch(const LifecycleBatch&) = delete;
        LifecycleBatch& operator=(const LifecycleBatch&) = delete;
    };

private:
    Engine();
    ~Engine();

    struct SceneEntry {
        std::string name;
        SceneBuilder builder;
    };
    struct PendingCall {
        ObjectId owner;
        std::string name;
        std::function<void()> call;
        double due;
        float repeat;
        int64_t frame;
    };
    struct DelayedDestroy {
        ObjectId target;
        double due;
    };
    struct DispatchList {
        std::vector<Component*> items;
        size_t holes = 0;
    };

    void EndBatch();
    void RunPendingStarts();
    void Dispatch(DispatchList& list, void (Component::*callback)());
    void RegisterDispatch(Component& c);
    void UnregisterDispatch(Component& c);
    void Compact(DispatchList& list, int which);
    void ProcessCalls();
    void ProcessDestroys();
    void ProcessSceneLoads();
    void DoLoadScene(int buildIndex);
    template <class F>
    void ForEachSystem(F&& call) {
        const auto walk = systemsWalk_;
        for (EngineSystem* s : *walk) call(*s);
    }
    void UnloadScene(Scene& scene);
    void DestroySceneObjectNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void CollectSubtree(SceneObject& root, std::vector<SceneObject*>& out);
    void EndOfLife(Component& c);
    SceneObject* CloneHierarchy(const SceneObject& original, Scene& scene, Transform* parent, CloneMap& map,
                               std::vector<Component*>& clones);
    void MoveToScene(SceneObject& object, Scene& target);
    SceneObject* InstantiateAt(const SceneObject& original, Transform* parent, const Vector3* position,
                              const Quaternion* rotation);

    static std::uint64_t NewSystemsVersion();

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::uint64_t systemsVersion_ = NewSystemsVersion();
    // The systems in order, as one walk sees them: a system added while a phase runs (a canvas's
    // first OnEnable makes the interface's) joins from the next phase on.
    std::shared_ptr<const std::vector<EngineSystem*>> systemsWalk_ = std::make_shared<std::vector<EngineSystem*>>();
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::map<int, SceneEntry> sceneRegistry_;
    std::optional<int> pendingLoad_;
    struct AsyncLoad {
        int buildIndex;
        std::shared_ptr<SceneLoadProgress> operation;
        int64_t readyFrame;
    };
    std::vector<AsyncLoad> asyncLoads_;
    std::vector<std::function<void()>> startupHooks_;
    std::vector<std::function<void()>> sceneChangeListeners_;
    bool startupHooksRan_ = false;

    DispatchList update_, lateUpdate_, fixedUpdate_;
    std::vector<ObjectId> startQueue_;
    std::vector<ObjectId> pendingAwake_;
    std::vector<ObjectId> destroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<PendingCall> pendingCalls_;
    RoutineScheduler routines_;
    int deferDepth_ = 0;
    double fixedAccumulator_ = 0.0;
};

// Engine-wide operations under the names game code expects.
inline void Destroy(Object* object, float delaySeconds = 0.0f) { Engine::Get().Destroy(object, delaySeconds); }
inline void DestroyNow(Object* object) { Engine::Get().DestroyNow(object); }
inline void KeepAcrossScenes(SceneObject& object) { Engine::Get().KeepAcrossScenes(object); }
SceneObject* Instantiate(const SceneObject& original, Transform* parent = nullptr);
SceneObject* Instantiate(const SceneObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
