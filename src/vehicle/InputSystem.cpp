/*
 * Keeps the static input values and combines pedal with gear. The values outlive an instance, so
 * both an engine reset hook and Start restore them.
 */
#include "vehicle/InputSystem.h"

#include "platform/core/Engine.h"

namespace {
const bool kStaticsReset = Engine::AddResetHook([] {
    InputSystem::vert = 0.0f;
    InputSystem::hor = 0.0f;
    InputSystem::gear = 1.0f;
    InputSystem::handbreake = 0.0f;
});
}  // namespace

void InputSystem::SetVert(float vertical) {
    // A released pedal sends -1: in drive vert is -1, in reverse -1 * -1 gives +1 with the
    // handbrake at 1.
    vert = gear * vertical;
    handbreake = gear < 0.0f && vertical < 0.0f ? 1.0f : 0.0f;
}

void InputSystem::SetHor(float horizontal) { hor = horizontal; }

void InputSystem::SetGear(float g) { gear = g; }

void InputSystem::SetHandbreake(float hb) { handbreake = hb; }

void InputSystem::Start() {
    vert = 0.0f;
    hor = 0.0f;
    gear = 1.0f;
    // A car that nobody has touched yet stays parked.
    handbreake = 1.0f;
}

void InputSystem::Update() {
    vertDebug = vert;
    horDebug = hor;
    gearDebug = gear;
    handbreakeDebug = handbreake;
}
