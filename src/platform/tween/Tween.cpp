/*
 * Starts, stops and counts the tweens on scene objects. Each starting call takes the same path:
 * Accepts checks the option names and the object, the tweener's Create reads the options, and
 * Start hands the result to TweenSystem. A refusal at either of the first two steps gives false
 * and adds nothing. The forms with plain arguments pack them into TweenArgs and call the general
 * form, so they pass the same checks.
 */
#include "platform/tween/Tween.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"
#include "platform/tween/FadeTweener.h"
#include "platform/tween/MoveTweener.h"
#include "platform/tween/PunchRotationTweener.h"
#include "platform/tween/RotateByTweener.h"
#include "platform/tween/RotateToTweener.h"
#include "platform/tween/ScaleTweener.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/ValueTweener.h"

#include <string>

namespace {

bool Accepts(const SceneObject& target, const TweenArgs& args, const char* method) {
    // Comes before the check of the object, so unknown options are reported even when the tween is
    // not started. They do not stop it by themselves.
    args.ReportUnknownKeys(method);
    if (target.activeInHierarchy() && !target.destroyPending()) return true;
    Debug::LogWarning(std::string(method) + ": object '" + target.name + "' is inactive or being destroyed; tween not started");
    return false;
}

template <class T>
bool Start(std::unique_ptr<T> tween) {
    // Null is how Create turns down options it cannot use, so the caller gets false and the system
    // is not touched.
    if (!tween) return false;
    // Ownership moves to the system here; the caller keeps no handle and reaches the tween later
    // only through its target, with Stop or Count.
    Engine::Get().GetSystem<TweenSystem>().Add(std::move(tween));
    return true;
}

}  // namespace

bool Tween::MoveTo(SceneObject& target, const TweenArgs& args) {
    // The order matters: && skips Create when the object is refused, so no tweener is built and no
    // second message is logged for it.
    return Accepts(target, args, "Tween.MoveTo") && Start(MoveTweener::Create(target, args));
}

bool Tween::MoveTo(SceneObject& target, const Vector3& position, float time) {
    // The keys must be spelled as the tweener looks them up; MoveTweener, for one, finds its
    // destination under "position".
    return MoveTo(target, TweenArgs{{"position", position}, {"time", time}});
}

bool Tween::RotateTo(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.RotateTo") && Start(RotateToTweener::Create(target, args));
}

bool Tween::RotateBy(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.RotateBy") && Start(RotateByTweener::Create(target, args));
}

bool Tween::ScaleTo(SceneObject& target, const TweenArgs& args) {
    // Both scale calls use the same tweener class, and only the direction passed here tells them
    // apart.
    return Accepts(target, args, "Tween.ScaleTo") &&
           Start(ScaleTweener::Create(target, args, ScaleTweener::Direction::To));
}

bool Tween::ScaleTo(SceneObject& target, const Vector3& scale, float time) {
    return ScaleTo(target, TweenArgs{{"scale", scale}, {"time", time}});
}

bool Tween::ScaleFrom(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.ScaleFrom") &&
           Start(ScaleTweener::Create(target, args, ScaleTweener::Direction::From));
}

bool Tween::ScaleFrom(SceneObject& target, const Vector3& scale, float time) {
    return ScaleFrom(target, TweenArgs{{"scale", scale}, {"time", time}});
}

bool Tween::PunchRotation(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.PunchRotation") && Start(PunchRotationTweener::Create(target, args));
}

bool Tween::PunchRotation(SceneObject& target, const Vector3& degrees, float time) {
    // The degrees travel under "amount", the option that the tweener's message names when it is
    // absent.
    return PunchRotation(target, TweenArgs{{"amount", degrees}, {"time", time}});
}

bool Tween::FadeTo(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.FadeTo") && Start(FadeTweener::Create(target, args));
}

bool Tween::FadeTo(SceneObject& target, float alpha, float time) {
    return FadeTo(target, TweenArgs{{"alpha", alpha}, {"time", time}});
}

bool Tween::ValueTo(SceneObject& target, const TweenArgs& args) {
    return Accepts(target, args, "Tween.ValueTo") && Start(ValueTweener::Create(target, args));
}

void Tween::Stop(SceneObject& target) {
    // Without a tween system there is nothing to stop, so the call does nothing.
    if (auto* system = Engine::Get().FindSystem<TweenSystem>()) system->Stop(target);
}

int Tween::Count(const SceneObject& target) {
    const auto* system = Engine::Get().FindSystem<TweenSystem>();
    // A system that was not found counts as no tweens.
    return system ? system->Count(target) : 0;
}
