/*
 * Answers a component's questions from its own flags and its owning object, and hands routines and
 * timed calls to the Engine. Named calls go through methods_: RegisterMethod stores a function,
 * CallRepeating looks it up and schedules it, and CallMethod runs it at once.
 */
#include "platform/core/Component.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/Debug.h"

// Only the enabled flag is carried over here. The lifecycle flags, dispatch indexes, owner and
// registered methods start at their defaults, so a clone goes through Awake and Start on its own.
Component::Component(const Component& other) : Object(other), enabled_(other.enabled_) {}

Component::~Component() = default;

Transform& Component::transform() const {
    return sceneObject_->transform();
}

const std::string& Component::name() const {
    return sceneObject_->name;
}

bool Component::CompareTag(const std::string& tag) const {
    return sceneObject_->CompareTag(tag);
}

void Component::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    SceneObject::SearchChanged();
    // A component not yet attached just keeps the flag, which the engine reads when it activates
    // the component.
    if (sceneObject_) Engine::Get().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && sceneObject_ && sceneObject_->activeInHierarchy();
}

bool Component::readyForUpdate() const {
    // There is no null test on sceneObject_, so ask this of attached components only.
    return started_ && enabled_ && sceneObject_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (!sceneObject_ || !sceneObject_->activeInHierarchy()) {
        Debug::LogWarning("routine not started: object '" + name() + "' is inactive");
        return {};
    }
    return Engine::Get().routines().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
    Engine::Get().routines().StopAll(instanceId());
}

void Component::CallAfter(std::function<void()> call, float delaySeconds) {
    Engine::Get().ScheduleCall(*this, {}, std::move(call), delaySeconds, 0.0f);
}

void Component::CallAfter(const std::string& methodName, float delaySeconds) {
    // A repeat rate of zero makes the call run once.
    CallRepeating(methodName, delaySeconds, 0.0f);
}

void Component::CallRepeating(const std::string& methodName, float delaySeconds, float repeatRate) {
    auto it = methods_.find(methodName);
    if (it == methods_.end()) {
        Debug::LogError("delayed call dropped: no method registered as \"" + methodName + "\"");
        return;
    }
    // The function is copied now, so registering another under the same name leaves calls already
    // scheduled unchanged.
    Engine::Get().ScheduleCall(*this, methodName, it->second, delaySeconds, repeatRate);
}

void Component::CancelCalls() {
    Engine::Get().CancelCalls(*this, nullptr);
}

void Component::CancelCalls(const std::string& methodName) {
    Engine::Get().CancelCalls(*this, &methodName);
}

bool Component::IsCallPending(const std::string& methodName) const {
    return Engine::Get().IsCallPending(*this, methodName);
}

bool Component::CallMethod(const std::string& methodName) {
    auto it = methods_.find(methodName);
    if (it == methods_.end()) return false;
    // A copy: the method may register others and so move the one running.
    const std::function<void()> method = it->second;
    method();
    return true;
}

void Component::RegisterMethod(const std::string& methodName, std::function<void()> method) {
    methods_[methodName] = std::move(method);
}
