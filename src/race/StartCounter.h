#pragma once

#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class CanvasGroup;
class UIManager;

// The start screen's countdown element: fades out and pops back in once per count, then
// switches the race screen to its gameplay view and hides itself. Presentation only.
//
// It counts only while the start screen is in sight: while the car shop, the settings panel
// or a full-screen advert covers it, the count waits, unseen, and goes on where it stopped.
class StartCounter : public Behaviour<StartCounter> {
public:
    int count = 0;
    Ref<SceneObject> buttonInput;
    Ref<CanvasGroup> _canvasGrope;
    float _time = 0.75f;
    static inline bool carsIsStart = false;
    Ref<UIManager> _UiManager;

    void Construct(UIManager* manager);
    void Start() override;
    void StartCouterer();

private:
    Routine Countdown();
    Routine Fade(float aValue, float aTime);
    bool Covered() const;
    // Game time that passes while the start screen is in sight.
    Routine WaitInSight(float seconds);
    Routine WhileCovered();
};
