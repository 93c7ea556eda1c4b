/*
 * Chains tweens into an endless glide: each finished leg calls StartAnimation again, which flips
 * the sign of `length` and sets off from wherever the rectangle then stands. OnEnable starts the
 * chain.
 */
#include "ui/CursorAnimator.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InterfaceRect.h"

void CursorAnimator::OnEnable() {
    // Hidden and shown within one frame, the old leg would come back to life beside the new one.
    Tween::Stop(sceneObject());
    StartAnimation();
}

void CursorAnimator::StartAnimation() {
    // With `length` 50 and x at 0 the first leg runs to -50; the next flip makes it 50 again and
    // leads back to 0.
    length = -length;
    rect = &InterfaceRect::Of(sceneObject());
    const Vector2 p = rect->anchoredPosition();
    // The callbacks run after this call has returned, so they hold a Ref and test it before use.
    const Ref<CursorAnimator> self(this);
    auto glide = [self](const Vector2& v) {
        if (self) self->MovePosition(v);
    };
    auto turn = [self] {
        if (self) self->StartAnimation();
    };
    Tween::ValueTo(sceneObject(), TweenArgs{{"from", p},
                                           {"to", Vector2(p.x + length, p.y)},
                                           {"speed", kSpeed},
                                           {"delay", kPause},
                                           {"onupdatetarget", sceneObject()},
                                           {"onupdate", glide},
                                           {"oncomplete", turn}});
}

void CursorAnimator::MovePosition(const Vector2& position) {
    if (rect) rect->SetAnchoredPosition(position);
}

void CursorAnimator::RemapReferences(const CloneMap& map) { map.Remap(rect); }
