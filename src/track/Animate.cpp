/*
 * Polls the frame's touches and, when one ends on this object, starts the jolt and the fade
 * together. A touch must pass two tests in turn: no interface element under it, then a ray from
 * the main camera that reaches this object's collider before another solid one.
 */
#include "track/Animate.h"

#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

void Animate::Update() {
    if (IsTapped()) OnTapped();
}

bool Animate::IsTapped() const {
    const Camera* camera = Camera::main();
    if (!camera) return false;
    const EventSystem* interface = EventSystem::current();
    for (const Touch& touch : Input::touches()) {
        // The tap counts when the finger lifts, wherever it went down.
        if (touch.phase != TouchStage::Ended) continue;
        if (interface && !interface->RaycastAll(touch.position).empty()) continue;
        const Vector3 direction = camera->ScreenPointToDirection(touch.position);
        // The tap volume may be a trigger, which the race's queries skip: this ray sees triggers,
        // passes through other objects' ones and stops at the first solid thing.
        for (const RaycastHit& hit : Physics::RaycastAll(camera->transform().position(), direction,
                                                         camera->farClipPlane, Physics::kDefaultRaycastLayers,
                                                         TriggerQuery::HitTriggers)) {
            if (!hit.collider) continue;
            // Tested before the trigger check, so the object answers whether its own collider is
            // solid or a trigger.
            if (&hit.collider->sceneObject() == &sceneObject()) return true;
            if (!hit.collider->isTrigger()) break;
        }
    }
    return false;
}

void Animate::OnTapped() {
    Tween::PunchRotation(sceneObject(), Vector3(45.0f, 0.0f, 0.0f), kPunchTime);
    Tween::FadeTo(sceneObject(), 0.0f, kFadeTime);
}
