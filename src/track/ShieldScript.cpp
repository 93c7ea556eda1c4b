/*
 * Copies the target's position each frame; without a target it stays put.
 */
#include "track/ShieldScript.h"

#include "platform/core/Transform.h"

void ShieldScript::Update() {
    if (target) transform().SetPosition(target->position());
}
