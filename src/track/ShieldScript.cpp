/*
 * Starts the hum when enabled, stops it when disabled, and copies only the target's position each
 * frame.
 */
#include "track/ShieldScript.h"

#include "platform/core/Transform.h"
#include "sound/GameSounds.h"

void ShieldScript::OnEnable() { hum_.Start(GameSounds::ShieldHum(), {}); }

void ShieldScript::OnDisable() { hum_.Stop(); }

void ShieldScript::Update() {
    if (target) transform().SetPosition(target->position());
}
