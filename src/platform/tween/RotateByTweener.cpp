/*
 * Spins an object by laying a growing Euler turn over the local rotation it had at capture.
 */
#include "platform/tween/RotateByTweener.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<RotateByTweener> RotateByTweener::Create(SceneObject& target, const TweenArgs& args) {
    if (auto turns = args.Axes()) return std::make_unique<RotateByTweener>(target, args, *turns);
    Debug::LogError("Tween.RotateBy on '" + target.name + "': no 'x', 'y', 'z' or 'amount' option; not rotated");
    return nullptr;
}

RotateByTweener::RotateByTweener(SceneObject& target, const TweenArgs& args, const Vector3& turns)
    : Tweener(target, TweenKind::Rotate, args), degrees_(glm::vec3(turns) * 360.0f) {}

void RotateByTweener::Apply(float progress) {
    // The angles are eased, not the quaternions: a full turn ends at the rotation it began with,
    // so blending between the two ends would show no movement.
    transform().SetLocalRotation(start_ * Quaternion::Euler(glm::vec3(degrees_) * Eased(progress)));
}

// In degrees, taken from the axis that turns furthest.
float RotateByTweener::Span() const {
    return std::max({std::fabs(degrees_.x), std::fabs(degrees_.y), std::fabs(degrees_.z)});
}
