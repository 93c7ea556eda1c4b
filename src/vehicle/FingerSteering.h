#pragma once

#include "vehicle/DrivingKeys.h"

#include <functional>

class InputState;
class RouteDriving;
class Rigidbody;

// What one frame of the player's finger does to a car's route driving. A finger on the screen
// makes the car drive; dragging it sideways from where it landed aims the car beside the route;
// lifting it slows the car down. With no finger down, the driving keys and a game pad are the
// finger (DrivingKeys). The race's touch controller runs it on the player's car from the live
// input; a ghost runs its own on its car from a recorded run's input.
class FingerSteering {
public:
    // Per second, for both the aim and the slowing down.
    float sensetivty = 1.0f;
    float xPosScreen = 0.0f;
    // World units beside the route asked for by a full drag.
    float maxTurnOffset = 0.0f;
    // Positive is right of the route.
    float targetOffset = 0.0f;
    // Where the current touch landed, -1 (left edge) ... +1 (right edge).
    float touchPosition = 0.0f;
    // Drag from touchPosition, -1 ... +1; kept after the finger lifts.
    float deltaTouch = 0.0f;
    bool gameStarted = false;

    // A frame `dt` game seconds long, read from `input`. `ignored(fromKeys)` says the touch
    // belongs to something else (the interface); `body` is the driven car's, slowed while no
    // finger is down. True when this frame's touch starts the race.
    bool Frame(const InputState& input, const std::function<bool(bool fromKeys)>& ignored, RouteDriving& driver,
               Rigidbody* body, float dt);

private:
    // -1 at the screen's left edge, +1 at its right edge.
    float NormalisedX(float pixels) const;

    DrivingKeys drivingKeys_;
};
