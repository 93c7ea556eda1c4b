#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

class SceneObject;

// Keeps the race camera's view of the player's car clear. A car that comes between the camera
// and the car it follows, or so close to the camera that it would fill the screen with one
// colour, is drawn see-through until it has passed. Sits beside the FollowCamera, after it, so
// it sees where the camera was placed this frame. Drawing only: nothing in the race reads it.
class CameraSightLine final : public Behaviour<CameraSightLine> {
public:
    // How see-through a car in the way is drawn.
    float fadedAlpha = 0.25f;
    // Metres kept clear around the line from the camera to the followed car, and around the camera.
    float margin = 0.75f;

    void LateUpdate() override;
    void OnDisable() override;

private:
    void Show(SceneObject& car, bool faded);

    std::vector<Ref<SceneObject>> faded_;
};
