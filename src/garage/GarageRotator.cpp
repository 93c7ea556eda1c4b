/*
 * Scales by frame time, so a full turn takes 24 seconds at any frame rate.
 */
#include "garage/GarageRotator.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void GarageRotator::Update() { transform().Rotate(Vector3::up, kDegreesPerSecond * Time::deltaTime, Space::Self); }
