/*
 * Blends between two fixed 2D values. Apply() stores the eased value, and NotifyUpdate(), which
 * the base calls right after it, passes it on.
 */
#include "platform/tween/ValueTweener.h"

#include "platform/log/Debug.h"

std::unique_ptr<ValueTweener> ValueTweener::Create(SceneObject& target, const TweenArgs& args) {
    // Both options are read before either is judged, so wrong types in both are logged in one go.
    auto from = args.Get<Vector2>("from", "a Vector2");
    auto to = args.Get<Vector2>("to", "a Vector2");
    if (from && to) return std::make_unique<ValueTweener>(target, args, *from, *to);
    Debug::LogError("Tween.ValueTo on '" + target.name + "': options 'from' and 'to' (Vector2) are both needed; not started");
    return nullptr;
}

ValueTweener::ValueTweener(SceneObject& target, const TweenArgs& args, const Vector2& from, const Vector2& to)
    : Tweener(target, TweenKind::Value, args), from_(from), to_(to), current_(from) {}

void ValueTweener::Apply(float progress) {
    current_ = glm::mix(glm::vec2(from_), glm::vec2(to_), Eased(progress));
}

void ValueTweener::NotifyUpdate() {
    // ReadCallback() fills only one of the two callback forms, so a single "onupdate" is not
    // called twice.
    if (onUpdateValue_ && onUpdateTarget_) onUpdateValue_(current_);
    Tweener::NotifyUpdate();
}
