/*
 * Blends an object's local scale between its own and a given one, in either direction. Capture
 * settles which of the two is the start, so Apply and the span need not know the direction.
 */
#include "platform/tween/ScaleTweener.h"

#include "platform/log/Debug.h"

std::unique_ptr<ScaleTweener> ScaleTweener::Create(SceneObject& target, const TweenArgs& args, Direction direction) {
    auto tween = std::make_unique<ScaleTweener>(target, args, direction);
    if (tween->scale_ || tween->scaleOf_) return tween;
    Debug::LogError(std::string(direction == Direction::To ? "Tween.ScaleTo" : "Tween.ScaleFrom") + " on '" +
                    target.name + "': needs a 'scale' option (a Vector3 or Transform); not scaled");
    return nullptr;
}

ScaleTweener::ScaleTweener(SceneObject& target, const TweenArgs& args, Direction direction)
    : Tweener(target, TweenKind::Scale, args), direction_(direction) {
    if (const TweenValue* s = args.Find("scale")) {
        if (const Vector3* v = s->If<Vector3>())
            scale_ = *v;
        else if (const Ref<Transform>* t = s->If<Ref<Transform>>())
            scaleOf_ = *t;
        else
            args.ReportWrongType("scale", "a Vector3 or Transform");
    }
}

void ScaleTweener::Capture() {
    const Vector3 own = transform().localScale();
    // Stands when the transform no longer exists; both ends are then equal and the scale does not
    // change.
    Vector3 given = own;
    if (scale_)
        given = *scale_;
    else if (const Transform* t = scaleOf_.get())
        given = t->localScale();
    from_ = direction_ == Direction::To ? own : given;
    to_ = direction_ == Direction::To ? given : own;
    // Puts a scale-from at its start before the first Apply. The object's own scale must be read
    // before this, as it is the end of that tween.
    transform().SetLocalScale(from_);
}

void ScaleTweener::Apply(float progress) {
    transform().SetLocalScale(glm::mix(glm::vec3(from_), glm::vec3(to_), Eased(progress)));
}
