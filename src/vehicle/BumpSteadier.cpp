/*
 * Limits how fast a car rolls and pitches around a clash with another car. The collision callbacks
 * keep the list of touching colliders and the time until which the limit holds; FixedUpdate reads
 * both and rewrites the body's spin only while one of them applies. Turning about the car's up
 * axis passes through unchanged.
 */
#include "vehicle/BumpSteadier.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "race/GameConstants.h"

#include <vector>

void BumpSteadier::FixedUpdate() {
    // Runs before the empty check, since a collider that went away without an exit would otherwise
    // keep the limit on for good.
    std::erase_if(touching_, [](const Ref<Collider>& c) { return !c || !c->enabled() || !c->sceneObject().activeInHierarchy(); });
    if (touching_.empty() && Time::fixedTime > steadyUntil_) return;
    auto* body = sceneObject().GetComponent<Rigidbody>();
    if (!body || body->isKinematic()) return;
    const Vector3 spin = body->angularVelocity();
    const Vector3 up = transform().up();
    const Vector3 turn = up * Vector3::Dot(spin, up);
    // What is left after removing the part about the up axis: roll and pitch together.
    const Vector3 tip = spin - turn;
    const float rate = tip.magnitude();
    if (rate <= kMaxTipRate) return;
    // Scales the length and keeps the axis: a tip of 4 rad/s is multiplied by 1 / 4. The early
    // return above also keeps a zero rate out of the division.
    body->SetAngularVelocity(turn + tip * (kMaxTipRate / rate));
}

void BumpSteadier::OnCollisionEnter(Collision& collision) {
    if (!IsCar(collision)) return;
    touching_.emplace_back(collision.collider);
    steadyUntil_ = Time::fixedTime + kAfterTouch;
}

void BumpSteadier::OnCollisionExit(Collision& collision) {
    if (!IsCar(collision)) return;
    std::erase(touching_, collision.collider);
    steadyUntil_ = Time::fixedTime + kAfterTouch;
}

bool BumpSteadier::IsCar(const Collision& collision) {
    const SceneObject* other = collision.sceneObject();
    return other && (other->CompareTag(Tag::kBot) || other->CompareTag(Tag::kPlayer));
}
