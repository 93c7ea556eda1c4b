/*
 * Shakes an object's local rotation by a decaying punch curve around the rotation it had at
 * capture.
 */
#include "platform/tween/PunchRotationTweener.h"

#include "platform/log/Debug.h"
#include "platform/tween/Ease.h"

std::unique_ptr<PunchRotationTweener> PunchRotationTweener::Create(SceneObject& target, const TweenArgs& args) {
    if (auto degrees = args.Axes()) return std::make_unique<PunchRotationTweener>(target, args, *degrees);
    Debug::LogError("Tween.PunchRotation on '" + target.name + "': no 'amount' option; not punched");
    return nullptr;
}

PunchRotationTweener::PunchRotationTweener(SceneObject& target, const TweenArgs& args, const Vector3& degrees)
    : Tweener(target, TweenKind::Punch, args), degrees_(degrees) {}

void PunchRotationTweener::Apply(float progress) {
    // Built from start_ each time, so errors do not add up. At progress 0 and 1 the punch is 0,
    // which leaves start_ itself.
    transform().SetLocalRotation(start_ * Quaternion::Euler(glm::vec3(degrees_) * Ease::Punch(1.0f, progress)));
}
