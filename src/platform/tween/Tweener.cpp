/*
 * Runs the timing common to all tweens. The constructor reads the shared options, ConsumeDelay()
 * counts down the wait, Begin() captures the start and fixes the duration, and Advance() then
 * turns frame time into a progress that the subclass applies. Begin() must come before the first
 * Advance(), because a speed only becomes a duration there. A tween that plays once ends in
 * Finish(); a looping one goes on until it is stopped or its object goes.
 */
#include "platform/tween/Tweener.h"

#include "platform/log/Debug.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenText.h"

#include <cmath>

namespace {

// Empty when the option is absent or faulty, and the constructor then keeps the member's default.
// Only an int is taken as a number; a float is reported as the wrong type.
std::optional<EaseType> ReadEase(const TweenArgs& args) {
    const TweenValue* v = args.Find("easetype");
    if (!v) return std::nullopt;
    if (const int* n = v->If<int>()) {
        if (auto e = Ease::FromNumber(*n)) return e;
        Debug::LogError("tween option 'easetype' " + std::to_string(*n) + " is not an ease number (0 ... 32); using easeOutExpo");
        return std::nullopt;
    }
    if (const std::string* name = v->If<std::string>()) {
        if (auto e = Ease::FromName(*name)) return e;
        Debug::LogError("tween option 'easetype' \"" + *name + "\" is not an ease name; using easeOutExpo");
        return std::nullopt;
    }
    args.ReportWrongType("easetype", "an ease name or number");
    return std::nullopt;
}

std::optional<LoopType> ReadLoop(const TweenArgs& args) {
    const TweenValue* v = args.Find("looptype");
    if (!v) return std::nullopt;
    if (const int* n = v->If<int>()) {
        // An int out of range drops out of the chain to the shared error below, as does an unknown
        // name.
        if (*n >= 0 && *n <= static_cast<int>(LoopType::pingPong)) return static_cast<LoopType>(*n);
    } else if (const std::string* name = v->If<std::string>()) {
        if (TweenText::EqualsIgnoreCase(*name, "none")) return LoopType::none;
        if (TweenText::EqualsIgnoreCase(*name, "loop")) return LoopType::loop;
        if (TweenText::EqualsIgnoreCase(*name, "pingPong")) return LoopType::pingPong;
    } else {
        args.ReportWrongType("looptype", "none, loop or pingPong");
        return std::nullopt;
    }
    Debug::LogError("tween option 'looptype' is not none, loop or pingPong; playing once");
    return std::nullopt;
}

// `valued` is null for tweens that have no Vector2 to pass on; a callback that needs one is then
// reported as the wrong type.
void ReadCallback(const TweenArgs& args, std::string_view key, TweenCallback& plain, TweenValueCallback* valued) {
    const TweenValue* v = args.Find(key);
    if (!v) return;
    if (const TweenCallback* c = v->If<TweenCallback>()) {
        plain = *c;
    } else if (const TweenValueCallback* withValue = v->If<TweenValueCallback>(); withValue && valued) {
        *valued = *withValue;
    } else if (const std::string* name = v->If<std::string>()) {
        Debug::LogError("tween option '" + std::string(key) + "' names a method (\"" + *name +
                        "\"); pass the callback itself. Option ignored");
    } else {
        args.ReportWrongType(key, valued ? "a callback (optionally taking a Vector2)" : "a callback");
    }
}

}  // namespace

Tweener::Tweener(SceneObject& target, TweenKind kind, const TweenArgs& args)
    : onUpdateTarget_(&target), target_(&target), kind_(kind), onCompleteTarget_(&target) {
    // A negative time counts as 0, which finishes the tween on its first step.
    if (auto t = args.Number("time")) duration_ = std::max(*t, 0.0f);
    if (auto d = args.Number("delay")) delayLeft_ = *d;
    if (auto s = args.Number("speed")) {
        if (*s > 0.0f)
            speed_ = *s;
        else
            Debug::LogError("tween option 'speed' must be above 0; using the time instead");
    }
    if (auto e = ReadEase(args)) ease_ = *e;
    if (auto l = ReadLoop(args)) loop_ = *l;
    ReadCallback(args, "onupdate", onUpdate_, kind == TweenKind::Value ? &onUpdateValue_ : nullptr);
    ReadCallback(args, "oncomplete", onComplete_, nullptr);
    if (auto r = args.Get<Ref<SceneObject>>("onupdatetarget", "a SceneObject")) onUpdateTarget_ = *r;
    if (auto r = args.Get<Ref<SceneObject>>("oncompletetarget", "a SceneObject")) onCompleteTarget_ = *r;
}

bool Tweener::live() const {
    if (stopped_) return false;
    const SceneObject* go = target_.get();
    return go && !go->destroyPending() && go->activeInHierarchy();
}

// With 0.01 s left and a dt of 0.03 it returns 0.02, which the tween plays in the same frame, so a
// delay does not round up to whole frames. Ending exactly on the frame returns zero, which is not
// negative and so starts the tween.
float Tweener::ConsumeDelay(float dt) {
    if (delayLeft_ <= 0.0f) return dt;
    delayLeft_ -= dt;
    return delayLeft_ > 0.0f ? -1.0f : -delayLeft_;
}

void Tweener::Begin() {
    delayLeft_ = 0.0f;
    Capture();
    // Must follow Capture(), as the span may depend on the captured start. A span of 10 at speed 5
    // lasts 2 s.
    if (const float span = Span(); speed_ && span >= 0.0f) duration_ = span / *speed_;
    // Checked after the speed is applied, because a span of 0 also gives a duration of 0.
    // Advance() would otherwise take a remainder and a quotient by zero.
    if (loop_ != LoopType::none && duration_ <= 0.0f) {
        Debug::LogWarning("a looping tween on '" + target_->name + "' has no duration; playing it once");
        loop_ = LoopType::none;
    }
    begun_ = true;
}

void Tweener::Advance(float dt) {
    elapsed_ += dt;
    played_ += dt;
    if (loop_ == LoopType::none) {
        const bool done = elapsed_ >= duration_;
        // Testing `done` first avoids dividing by a zero duration and makes the last step land on
        // exactly 1, however far the frame overshot.
        Apply(done ? 1.0f : elapsed_ / duration_);
        NotifyUpdate();
        if (done) Finish();
        return;
    }
    // Loops keep elapsed within one cycle (two for ping-pong) so float time never drifts.
    const float cycle = loop_ == LoopType::pingPong ? 2.0f * duration_ : duration_;
    elapsed_ = std::fmod(elapsed_, cycle);
    const float share = elapsed_ / duration_;
    // Mirrors the second half of a ping-pong cycle. With a duration of 2, an elapsed time of 3 is
    // a share of 1.5 and applies 0.5 on the way back.
    Apply(share <= 1.0f ? share : 2.0f - share);
    NotifyUpdate();
}

void Tweener::NotifyUpdate() {
    if (onUpdate_ && onUpdateTarget_) onUpdate_();
}

float Tweener::Eased(float progress) const {
    return Ease::Evaluate(ease_, progress);
}

void Tweener::Finish() {
    // Set before the callback runs, so a count taken inside it no longer includes this tween.
    stopped_ = true;
    if (onComplete_ && onCompleteTarget_) onComplete_();
}
