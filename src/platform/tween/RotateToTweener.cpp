/*
 * Turns an object from its present Euler angles to given ones, or to those of a transform. Capture
 * stores the start and a signed turn for each axis, and Apply adds the eased part of that turn, in
 * local or world space as the options ask.
 */
#include "platform/tween/RotateToTweener.h"

#include "platform/log/Debug.h"

#include <algorithm>
#include <cmath>

std::unique_ptr<RotateToTweener> RotateToTweener::Create(SceneObject& target, const TweenArgs& args) {
    auto tween = std::make_unique<RotateToTweener>(target, args);
    if (tween->eulers_ || tween->orientationOf_) return tween;
    Debug::LogError("Tween.RotateTo on '" + target.name +
                    "': needs a 'rotation' option (a Vector3 or Transform); not rotated");
    return nullptr;
}

RotateToTweener::RotateToTweener(SceneObject& target, const TweenArgs& args) : Tweener(target, TweenKind::Rotate, args) {
    if (auto local = args.Get<bool>("islocal", "a bool")) local_ = *local;
    if (const TweenValue* r = args.Find("rotation")) {
        if (const Vector3* v = r->If<Vector3>())
            eulers_ = *v;
        else if (const Ref<Transform>* t = r->If<Ref<Transform>>())
            orientationOf_ = *t;
        else
            args.ReportWrongType("rotation", "a Vector3 or Transform");
    }
}

void RotateToTweener::Capture() {
    const Transform& t = transform();
    from_ = local_ ? t.localEulerAngles() : t.eulerAngles();
    // Stays the target when the transform is gone by now, which makes every turn zero and leaves
    // the object as it is.
    Vector3 to = from_;
    if (eulers_)
        to = *eulers_;
    else if (const Transform* o = orientationOf_.get())
        to = local_ ? o->localEulerAngles() : o->eulerAngles();
    // Going from 350 to 10 degrees is stored as a turn of 20, not -340.
    for (int axis = 0; axis < 3; ++axis) turn_[axis] = Math::DeltaAngle(from_[axis], to[axis]);
}

void RotateToTweener::Apply(float progress) {
    const Quaternion q = Quaternion::Euler(glm::vec3(from_) + glm::vec3(turn_) * Eased(progress));
    if (local_)
        transform().SetLocalRotation(q);
    else
        transform().SetRotation(q);
}

float RotateToTweener::Span() const {
    // The sign is dropped: turns of 90, -120 and 0 give a span of 120.
    return std::max({std::fabs(turn_.x), std::fabs(turn_.y), std::fabs(turn_.z)});
}
