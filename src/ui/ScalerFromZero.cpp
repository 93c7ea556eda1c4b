#include "ui/ScalerFromZero.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tween.h"

void ScalerFromZero::OnEnable() {
    if (!isRunning) {
        isRunning = true;
        restScale_ = transform().localScale();
        Tween::ScaleFrom(gameObject(), Vector3::zero, kGrowTime);
        return;
    }
    // Hidden before it had grown, which ended the tween: it comes back at its own size.
    if (Tween::Count(gameObject()) == 0) transform().SetLocalScale(restScale_);
}
