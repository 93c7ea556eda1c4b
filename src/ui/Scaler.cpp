#include "ui/Scaler.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

void Scaler::OnEnable() {
    if (!isRunning) {
        isRunning = true;
        restScale_ = transform().localScale();
        Pulse();
        return;
    }
    // Hiding the object ends its tweens; the one pulse carries on from the rest size.
    if (Tween::Count(sceneObject()) == 0) Pulse();
}

void Scaler::Pulse() {
    transform().SetLocalScale(restScale_);
    Tween::ScaleTo(sceneObject(), TweenArgs{{"scale", scale}, {"time", kHalfPeriod}, {"looptype", LoopType::pingPong}});
}
