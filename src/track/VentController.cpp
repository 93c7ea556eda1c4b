/*
 * Turns by speed times frame time: 90 over 0.02 s gives 1.8 degrees.
 */
#include "track/VentController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void VentController::Update() { transform().Rotate(Vector3::forward, _speed * Time::deltaTime, Space::Self); }
