/*
 * Runs two separate routines for each lost heart: Burst works on that heart's icon, Flash on the
 * one shared edge frame. `flashes_` numbers the flashes so that a newer one can take the frame
 * over from an older one.
 */
#include "ui/HeartLossEffect.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"

void HeartLossEffect::Play(UI::Image& heart) {
    StartRoutine(Burst(&heart));
    StartRoutine(Flash());
}

Routine HeartLossEffect::Burst(Ref<UI::Image> heart) {
    Transform& at = heart->transform();
    const Vector3 rest = at.localScale();
    const float opacity = heart->color.a;
    // At t = 0.5 the icon stands at 1 + 0.8 × 0.5 = 1.4 times its resting scale and at half its
    // opacity.
    for (float t = 0.0f; t < 1.0f; t += Time::deltaTime / kBurstTime) {
        heart->transform().SetLocalScale(rest * (1.0f + (kBurstScale - 1.0f) * t));
        heart->SetAlpha(opacity * (1.0f - t));
        co_await NextFrame{};
        if (!heart) co_return;
    }
    // Hidden before its scale and opacity are put back, so the restored icon does not flash up,
    // and a heart shown again later looks whole.
    heart->sceneObject().SetActive(false);
    heart->transform().SetLocalScale(rest);
    heart->SetAlpha(opacity);
}

// Up at once, then fading out; a second heart lost mid-flash starts it over.
Routine HeartLossEffect::Flash() {
    if (!edgeFlash) co_return;
    const int mine = ++flashes_;
    edgeFlash->sceneObject().SetActive(true);
    for (float t = 0.0f; t < 1.0f; t += Time::deltaTime / kFlashTime) {
        edgeFlash->SetAlpha(kFlashAlpha * (1.0f - t));
        co_await NextFrame{};
        // An outnumbered flash leaves without hiding the frame, which the newer one is now using.
        if (!edgeFlash || mine != flashes_) co_return;
    }
    edgeFlash->sceneObject().SetActive(false);
}

void HeartLossEffect::RemapReferences(const CloneMap& map) { map.Remap(edgeFlash); }
