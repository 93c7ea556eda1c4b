#pragma once

#include "platform/core/SceneObject.h"
#include "platform/core/Object.h"
#include "platform/tween/EaseType.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenArgs.h"
#include "platform/tween/TweenKind.h"

#include <optional>

// One running tween: the timing every kind shares (delay, duration or speed, easing, looping,
// callbacks). Subclasses read their start pose when the tween begins and apply progress.
class Tweener {
public:
    Tweener(SceneObject& target, TweenKind kind, const TweenArgs& args);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    SceneObject* target() const { return target_.get(); }
    TweenKind kind() const { return kind_; }
    // Not stopped, and its object still exists and is active.
    bool live() const;
    bool begun() const { return begun_; }
    bool waiting() const { return delayLeft_ > 0.0f; }
    void Stop() { stopped_ = true; }

    // Counts down the delay; returns the part of dt left over once it has run out, or a
    // negative number while it lasts.
    float ConsumeDelay(float dt);
    // Reads the start pose from the object as it is now and settles the duration.
    void Begin();
    void Advance(float dt);

protected:
    virtual void Capture() = 0;
    // Progress is the share of the duration played, 0 ... 1, in the current direction.
    virtual void Apply(float progress) = 0;
    // How far the tween travels, for tweens given a speed instead of a time; negative where
    // there is no distance to speak of, and the time stands.
    virtual float Span() const = 0;
    virtual void NotifyUpdate();

    float Eased(float progress) const;
    Transform& transform() const { return target_->transform(); }
    // Seconds played since the tween began, whatever its loops.
    float playedTime() const { return played_; }

    TweenValueCallback onUpdateValue_;
    Ref<SceneObject> onUpdateTarget_;

private:
    void Finish();

    Ref<SceneObject> target_;
    TweenKind kind_;
    float duration_ = 1.0f;
    float delayLeft_ = 0.0f;
    std::optional<float> speed_;
    EaseType ease_ = EaseType::easeOutExpo;
    LoopType loop_ = LoopType::none;
    float elapsed_ = 0.0f;
    float played_ = 0.0f;
    bool begun_ = false;
    bool stopped_ = false;
    TweenCallback onUpdate_;
    TweenCallback onComplete_;
    Ref<SceneObject> onCompleteTarget_;
};
