/*
 * Drives the tweens from one list: Add() appends, AfterLateUpdate() steps and then removes the
 * dead. Stopping only marks a tween, so Stop() and Begin() can be called from callbacks in the
 * middle of a pass without disturbing the list.
 */
#include "platform/tween/TweenSystem.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

#include <algorithm>

void TweenSystem::AfterLateUpdate() {
    const float dt = Time::deltaTime;
    // Tweens started by callbacks during this pass get their first step next frame.
    const size_t count = tweens_.size();
    // Goes by index because a callback may add a tween and make the vector reallocate. The
    // reference below stays good, since the tweens themselves are held by pointer.
    for (size_t i = 0; i < count; ++i) {
        Tweener& tween = *tweens_[i];
        if (!tween.live()) continue;
        if (tween.begun()) {
            tween.Advance(dt);
            continue;
        }
        const float rest = tween.ConsumeDelay(dt);
        if (rest < 0.0f) continue;
        Begin(tween);
        tween.Advance(rest);
    }
    std::erase_if(tweens_, [](const auto& t) { return !t->live(); });
}

void TweenSystem::Add(std::unique_ptr<Tweener> tween) {
    Tweener& added = *tween;
    tweens_.push_back(std::move(tween));
    if (!added.waiting()) Begin(added);
}

void TweenSystem::Stop(const SceneObject& target) {
    for (auto& t : tweens_)
        if (t->target() == &target) t->Stop();
}

int TweenSystem::Count(const SceneObject& target) const {
    return static_cast<int>(
        std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) { return t->live() && t->target() == &target; }));
}

// Runs when a delay ends, not when the tween is added, so a delayed tween leaves its rivals
// running until then.
void TweenSystem::Begin(Tweener& tween) {
    // The newcomer takes over: the object's rivals stop where they are and it starts from there.
    if (tween.kind() != TweenKind::Value)
        for (auto& other : tweens_)
            if (other.get() != &tween && other->kind() == tween.kind() && other->target() == tween.target())
                other->Stop();
    tween.Begin();
}
