/*
 * Plays a one-time entrance: the first OnEnable records the object's place, jumps to animPoint and
 * schedules the return. Later calls only put it back if nothing is still moving it or due to.
 */
#include "ui/MoverFromBottom.h"

#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/tween/Tween.h"

void MoverFromBottom::Awake() {
    // CallAfter and IsCallPending look the call up by this exact string.
    RegisterMethod("DoStuuf", [this] { DoStuuf(); });
}

void MoverFromBottom::OnEnable() {
    if (enabled) {
        // Hidden mid-way, which ended the slide: it comes back in its place, not stranded.
        if (Tween::Count(sceneObject()) == 0 && !IsCallPending("DoStuuf")) transform().SetPosition(startPos);
        return;
    }
    enabled = true;
    // Must be read before the jump to animPoint, which overwrites the position.
    startPos = transform().position();
    CHECK_OR_RETURN(animPoint);
    transform().SetPosition(animPoint->position());
    Tween::MoveTo(sceneObject(), TweenArgs{{"position", startPos}, {"time", kSlideTime}, {"delay", kHoldTime}});
    CallAfter("DoStuuf", kHoldTime);
}

void MoverFromBottom::RemapReferences(const CloneMap& map) { map.Remap(animPoint); }

void MoverFromBottom::DoStuuf() { Tween::MoveTo(sceneObject(), startPos, kSlideTime); }
