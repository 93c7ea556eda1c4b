/*
 * Runs the countdown as a chain of routines: each pass of Countdown fades the element out, then
 * fades and scales it in while a one-second wait runs. Fade and WaitInSight both go through
 * WhileCovered, which holds them while the start screen is covered. The shared flag `carsIsStart`
 * turns true only after the last pass.
 */
#include "race/StartCounter.h"

#include "sound/GameSounds.h"

#include "platform/core/Check.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/log/Debug.h"
#include "platform/tween/Tween.h"
#include "platform/ui/CanvasGroup.h"
#include "ui/UIManager.h"

namespace {
// The flag is static and outlives any one counter, so the reset hook clears it.
const bool kStaticsReset = Engine::AddResetHook([] {
    StartCounter::carsIsStart = false;
});
}  // namespace

void StartCounter::Construct(UIManager* manager) {
    _UiManager = manager;
}

void StartCounter::Start() {
    _canvasGrope = sceneObject().GetComponent<CanvasGroup>();
    if (!_canvasGrope)
        Debug::LogError("StartCounter on '" + sceneObject().name + "' has no CanvasGroup; it counts down unfaded");
}

void StartCounter::StartCouterer() {
    StartRoutine(Countdown());
}

Routine StartCounter::Countdown() {
    // The body runs before the test: a count of 3 gives three passes, and 0 still gives one.
    do {
        carsIsStart = false;
        co_await Fade(0.0f, _time);
        Tween::ScaleTo(sceneObject(), Vector3(1, 1, 2), _time);
        GameSounds::CountdownBeep(false);
        // Not awaited, so the fade-in runs alongside the wait below; at the default 0.75 it fits
        // within that second.
        StartRoutine(Fade(1.0f, _time));
        Tween::ScaleFrom(sceneObject(), Vector3(2, 2, 2), _time);
        co_await WaitInSight(1.0f);
        --count;
    } while (count > 0);
    Tween::ScaleTo(sceneObject(), Vector3(3, 3, 2), _time);
    Tween::ScaleFrom(sceneObject(), Vector3(0, 0, 0), _time);
    GameSounds::CountdownBeep(true);
    carsIsStart = true;
    if (_UiManager) {
        _UiManager->ShowGameplay(false, false);
        // "GO!" alone does not say what to do: the prompt stays until the first touch.
        _UiManager->ShowPlayPrompt();
    }
    co_await WaitSeconds{1.0f};
    sceneObject().SetActive(false);
}

Routine StartCounter::Fade(float aValue, float aTime) {
    CHECK_OR_END(_canvasGrope);
    const float start = _canvasGrope->alpha();
    float t = 0.0f;
    _canvasGrope->SetAlpha(start);
    co_await NextFrame{};
    for (;;) {
        co_await WhileCovered();
        t += Time::deltaTime / aTime;
        if (t >= 1.0f) co_return;
        // Worked out from the stored start, not the current alpha: from 1 to 0, t = 0.2 gives 0.8.
        _canvasGrope->SetAlpha(start + t * (aValue - start));
        co_await NextFrame{};
    }
}

bool StartCounter::Covered() const { return _UiManager && _UiManager->StartScreenCovered(); }

Routine StartCounter::WaitInSight(float seconds) {
    for (float waited = 0.0f; waited < seconds;) {
        co_await NextFrame{};
        co_await WhileCovered();
        // Covered frames add nothing, because time is added only after WhileCovered returns.
        waited += Time::deltaTime;
    }
}

Routine StartCounter::WhileCovered() {
    if (!Covered()) co_return;
    // Out of sight while it waits: its digits would show over the shop's car.
    const float alpha = _canvasGrope ? _canvasGrope->alpha() : 1.0f;
    if (_canvasGrope) _canvasGrope->SetAlpha(0.0f);
    while (Covered()) co_await NextFrame{};
    if (_canvasGrope) _canvasGrope->SetAlpha(alpha);
}
