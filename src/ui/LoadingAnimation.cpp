#include "ui/LoadingAnimation.h"

#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/InterfaceRect.h"

void LoadingAnimation::Awake() { rect_ = &InterfaceRect::Of(sceneObject()); }

void LoadingAnimation::Update() {
    // Negative about the screen's depth axis is clockwise to the player.
    if (rect_) rect_->transform().Rotate(Vector3::forward, -kDegreesPerSecond * Time::deltaTime, Space::Self);
}

void LoadingAnimation::RemapReferences(const CloneMap& map) { map.Remap(rect_); }
