#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

#include <string>

class SceneObject;

// A short notice over every screen once the save or the preferences could not be read or
// written: the player learns that this run's progress is not kept, and the game goes on. It
// covers the top of the race screen, so it stays only long enough to be read.
class StorageNotice : public Behaviour<StorageNotice> {
public:
    // A canvas above all others, kept across scene changes, hidden until a problem is reported.
    static StorageNotice& Install();

    static constexpr double kShownFor = 8.0;  // seconds of real time

    Ref<SceneObject> panel;
    Ref<UI::Text> detail;

    void Update() override;

private:
    bool shown_ = false;
    double shownAt_ = 0.0;
};
