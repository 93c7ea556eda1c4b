/*
 * Moves an object in a straight line between two points fixed by Capture, and can turn it toward a
 * look target on the way. The constructor sorts the options into a point or a transform, and
 * Capture reads the actual positions. Apply sets the position first and then calls Face, which
 * needs the new one.
 */
#include "platform/tween/MoveTweener.h"

#include "platform/log/Debug.h"

namespace {
constexpr float kMinLookDistance = 1e-4f;
}

std::unique_ptr<MoveTweener> MoveTweener::Create(SceneObject& target, const TweenArgs& args) {
    auto tween = std::make_unique<MoveTweener>(target, args);
    // The constructor has already sorted the option, so both fields being empty means that
    // 'position' was missing, of the wrong type or a null transform.
    if (tween->destination_ || tween->destinationTransform_) return tween;
    Debug::LogError("Tween.MoveTo on '" + target.name + "': needs a 'position' option (a Vector3 or Transform); not moved");
    return nullptr;
}

MoveTweener::MoveTweener(SceneObject& target, const TweenArgs& args) : Tweener(target, TweenKind::Move, args) {
    if (auto local = args.Get<bool>("islocal", "a bool")) local_ = *local;
    if (const TweenValue* p = args.Find("position")) {
        if (const Vector3* v = p->If<Vector3>())
            destination_ = *v;
        else if (const Ref<Transform>* t = p->If<Ref<Transform>>())
            destinationTransform_ = *t;
        else
            args.ReportWrongType("position", "a Vector3 or Transform");
    }
    if (const TweenValue* look = args.Find("looktarget")) {
        if (const Vector3* v = look->If<Vector3>())
            lookPoint_ = *v;
        else if (const Ref<Transform>* t = look->If<Ref<Transform>>())
            lookTransform_ = *t;
        else
            args.ReportWrongType("looktarget", "a Vector3 or Transform");
    }
    if (auto t = args.Number("looktime")) lookTime_ = std::max(*t, 0.0f);
}

void MoveTweener::Capture() {
    const Transform& t = transform();
    // Start and destination must be read in the same space, or the blend would mix local and world
    // coordinates.
    from_ = local_ ? t.localPosition() : t.position();
    if (destination_) {
        to_ = *destination_;
    } else if (const Transform* d = destinationTransform_.get()) {
        to_ = local_ ? d->localPosition() : d->position();
    } else {
        to_ = from_;  // the destination was destroyed before the move began
    }
    // World rotation even for a local move, because Face blends from it and sets the world
    // rotation.
    startRotation_ = t.rotation();
}

void MoveTweener::Apply(float progress) {
    // mix does not clamp, so overshooting curves work: an eased value of 1.1 on a move from 0 to
    // 10 gives 11.
    const Vector3 p = glm::mix(glm::vec3(from_), glm::vec3(to_), Eased(progress));
    Transform& t = transform();
    if (local_)
        t.SetLocalPosition(p);
    else
        t.SetPosition(p);
    // Read back from the transform, since p may be local while Face compares world positions.
    Face(t.position());
}

void MoveTweener::Face(const Vector3& position) {
    Vector3 point;
    if (lookPoint_)
        point = *lookPoint_;
    else if (const Transform* l = lookTransform_.get())
        point = l->position();
    else
        return;
    const Vector3 direction = glm::vec3(point) - glm::vec3(position);
    // At the look point itself there is no direction to face: keep the last heading.
    if (direction.magnitude() < kMinLookDistance) return;
    const Quaternion facing = Quaternion::LookRotation(direction);
    // With a look time of 2 and a played time of 0.5 the share is 0.25; from 2 on the object faces
    // the target fully. A zero look time turns it at once and avoids the division.
    const float share = lookTime_ > 0.0f ? playedTime() / lookTime_ : 1.0f;
    transform().SetRotation(share >= 1.0f ? facing : Quaternion::Slerp(startRotation_, facing, share));
}
