/*
 * Flies its object to `moveTo` by tween and destroys the whole object on landing. PlayAnim reads
 * `delay` and `moveTo` while building the tween, so both must be set before the call.
 */
#include "ui/DollarAnimationController.h"

#include "platform/core/CloneMap.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"
#include "platform/ui/InterfaceRect.h"

void DollarAnimationController::PlayAnim() {
    rect = &InterfaceRect::Of(sceneObject());
    // The callbacks run after this method has returned, so they test the Ref before touching the
    // component.
    const Ref<DollarAnimationController> self(this);
    auto fly = [self](const Vector2& p) {
        if (self) self->MoveMoney(p);
    };
    auto land = [self] {
        if (self) self->DestroyObj();
    };
    // The speed is fixed, not the time: a path of 750 units takes half a second once the delay is
    // over.
    Tween::ValueTo(sceneObject(), TweenArgs{{"from", rect->anchoredPosition()},
                                           {"to", moveTo},
                                           {"speed", kSpeed},
                                           {"delay", delay},
                                           {"onupdatetarget", sceneObject()},
                                           {"onupdate", fly},
                                           {"oncomplete", land}});
}

void DollarAnimationController::MoveMoney(const Vector2& position) {
    if (rect) rect->SetAnchoredPosition(position);
}

void DollarAnimationController::DestroyObj() { Destroy(&sceneObject()); }

void DollarAnimationController::RemapReferences(const CloneMap& map) { map.Remap(rect); }
