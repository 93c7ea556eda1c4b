/*
 * Makes the group invisible and untappable at once in OnEnable, then leaves the wait and the
 * frame-by-frame rise in alpha to the FadeIn routine.
 */
#include "ui/Fader.h"

#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Time.h"
#include "platform/ui/CanvasGroup.h"

void Fader::OnEnable() {
    CHECK_OR_RETURN(canvasGroup1);
    canvasGroup1->SetAlpha(0.0f);
    canvasGroup1->interactable = false;
    StartRoutine(FadeIn());
}

void Fader::RemapReferences(const CloneMap& map) { map.Remap(canvasGroup1); }

Routine Fader::FadeIn() {
    co_await WaitSeconds{kWait};
    // The group may go away while the routine is suspended, so it is tested again after each wait.
    if (!canvasGroup1) co_return;
    const float from = canvasGroup1->alpha();
    float t = 0.0f;
    // Stops one step short of full opacity; the last step below 1 is what stays on screen.
    do {
        canvasGroup1->SetAlpha(from + (1.0f - from) * Math::Clamp01(t));
        co_await NextFrame{};
        if (!canvasGroup1) co_return;
        t += Time::deltaTime / kFadeTime;
    } while (t < 1.0f);
    canvasGroup1->interactable = true;
}
