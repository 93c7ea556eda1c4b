#include "ui/ScalerFromZero.h"

#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

void ScalerFromZero::OnEnable() {
    if (!isRunning) {
        isRunning = true;
        restScale_ = transform().localScale();
        Tween::ScaleFrom(sceneObject(), Vector3::zero, kGrowTime);
        return;
    }
    // Hidden before it had grown, which ended the tween: it comes back at its own size.
    if (Tween::Count(sceneObject()) == 0) transform().SetLocalScale(restScale_);
}
