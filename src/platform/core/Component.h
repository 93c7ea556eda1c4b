#pragma once

#include "platform/core/ComponentCast.h"
#include "platform/core/DependencyContainer.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>

class SceneObject;
class Transform;
class Collider;
class Collision;
class CloneMap;

// A behaviour attached to a game object. Lifecycle callbacks are public virtuals so the
// engine can tell at compile time which ones a component overrides (see Behaviour<T>).
class Component : public Object {
public:
    enum Callback : uint32_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

    Component() = default;
    // A copy takes the field values only; it belongs to no object until attached.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    SceneObject& sceneObject() const { return *sceneObject_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnCollisionEnter(Collision&) {}
    virtual void OnCollisionExit(Collision&) {}

    // Routines run on this component and end when it is destroyed or its object deactivated.
    RoutineHandle StartRoutine(Routine routine);
    void StopAllRoutines();

    // Delayed calls on game time; by name they need the method registered first.
    void CallAfter(std::function<void()> call, float delaySeconds);
    void CallAfter(const std::string& methodName, float delaySeconds);
    void CallRepeating(const std::string& methodName, float delaySeconds, float repeatRate);
    void CancelCalls();
    void CancelCalls(const std::string& methodName);
    bool IsCallPending(const std::string& methodName) const;
    void RegisterMethod(const std::string& methodName, std::function<void()> method);
    // Runs a registered method now; false when there is none by that name.
    bool CallMethod(const std::string& methodName);

    virtual std::unique_ptr<Component> Clone() const = 0;
    // Point references into the cloned template at the clone's own objects.
    virtual void RemapReferences(const CloneMap&) {}
    // The whole object's memory, for the check that a clone keeps no reference into its template.
    virtual std::span<const std::byte> storage() const { return {}; }
    virtual void Inject(DependencyContainer&) {}
    virtual uint32_t callbacks() const { return 0; }

    bool awakeCalled() const { return awoken_; }
    bool destroyPending() const { return destroyPending_; }

    // Dispatch check kept inline: the update loop runs it for every component every frame.
    bool readyForUpdate() const;

    // The concrete type's slot for ComponentCast; only asked of fully built components.
    uint32_t typeSlot() const {
        if (!typeSlot_) typeSlot_ = ComponentTypes::SlotOf(typeid(*this));
        return typeSlot_;
    }

private:
    friend class SceneObject;
    friend class Engine;

    SceneObject* sceneObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;
    bool started_ = false;
    bool destroyPending_ = false;
    bool startQueued_ = false;
    bool lifeEnded_ = false;  // OnDestroy has run: a nested teardown must not run it again
    int32_t dispatchIndex_[3] = {-1, -1, -1};
    mutable uint32_t typeSlot_ = 0;
    std::unordered_map<std::string, std::function<void()>> methods_;
};

template <class T>
T* ComponentCast(Component* component) {
    if constexpr (std::is_base_of_v<T, Component>) {
        return component;
    } else {
        using Plain = std::remove_cv_t<T>;
        if (!component) return nullptr;
        const uint32_t slot = component->typeSlot();
        std::vector<std::ptrdiff_t>& offsets = ComponentTypes::Offsets<Plain>();
        if (slot >= offsets.size()) offsets.resize(slot + 1, ComponentTypes::kUnknown);
        std::ptrdiff_t& offset = offsets[slot];
        char* base = reinterpret_cast<char*>(component);
        if (offset == ComponentTypes::kUnknown) {
            Plain* cast = dynamic_cast<Plain*>(component);
            offset = cast ? reinterpret_cast<char*>(cast) - base : ComponentTypes::kNotA;
        }
        if (offset == ComponentTypes::kNotA) return nullptr;
        return reinterpret_cast<Plain*>(base + offset);
    }
}

// Implements the per-type plumbing: cloning by copy, compile-time callback detection and
// injection through a `Construct(...)` method when the type declares one.
template <class T, class Base = Component>
class Behaviour : public Base {
public:
    using Base::Base;

    std::unique_ptr<Component> Clone() const override { return std::make_unique<T>(static_cast<const T&>(*this)); }
    std::span<const std::byte> storage() const override {
        return std::as_bytes(std::span(static_cast<const T*>(this), 1));
    }

    uint32_t callbacks() const override {
        uint32_t mask = Base::callbacks();
        if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) mask |= Component::kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
            mask |= Component::kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
            mask |= Component::kFixedUpdate;
        return mask;
    }

    void Inject(DependencyContainer& container) override;
};

template <class T, class Base>
void Behaviour<T, Base>::Inject(DependencyContainer& container) {
    Base::Inject(container);
    if constexpr (di_detail::HasConstruct<T>::value)
        di_detail::CallConstruct(static_cast<T&>(*this), container, &T::Construct);
}
