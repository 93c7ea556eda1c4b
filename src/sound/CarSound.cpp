/*
 * Turns a car's motion into held sounds frame by frame, and its collisions into single knocks.
 * Update eases the pedal into load_, has EngineRevs make a pitch of speed and load, then starts or
 * adjusts the engine sound; the player's car goes on to the squeal and the roar. OnCollisionEnter
 * works apart from that, reducing a hit to a kind and a strength for GameSounds::Impact. Both rely
 * on body_ and player_, which Start sets.
 */
#include "sound/CarSound.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"
#include "race/GameConstants.h"
#include "sound/EngineRevs.h"
#include "sound/GameSounds.h"
#include "vehicle/CarPathController.h"

#include <algorithm>
#include <cmath>

namespace {
// The tag may sit on the collision's object or on the struck collider's own object, so either one
// matches.
bool Tagged(const Collision& collision, const char* tag) {
    const SceneObject* other = collision.sceneObject();
    if (other && other->CompareTag(tag)) return true;
    return collision.collider && collision.collider->sceneObject().CompareTag(tag);
}
}  // namespace

void CarSound::Start() {
    controller_ = sceneObject().GetComponent<VehicleController>();
    body_ = sceneObject().GetComponent<Rigidbody>();
    player_ = sceneObject().GetComponent<CarPathController>() != nullptr;
}

// Clearing nitro_ lets a burn still going after re-enabling count as a change, so Nitro starts the
// roar again.
void CarSound::OnDisable() {
    engine_.Stop();
    squeal_.Stop();
    roar_.Stop();
    nitro_ = false;
}

void CarSound::Update() {
    if (!controller_ || !Sound::open()) return;
    const float throttle = controller_->AccelInput();
    // Capping the step at 1 keeps a long frame from overshooting the pedal; a 0.05 s frame closes
    // a fifth of the gap.
    load_ += (throttle - load_) * std::min(1.0f, Time::unscaledDeltaTime / kLoadEase);
    const EngineRevs revs = EngineRevs::For(controller_->CurrentSpeed(), controller_->topSpeed, load_);
    const Vector3 at = transform().position();
    SoundControl control = player_ ? SoundControl{} : GameSounds::At(at, kBotGain);
    // Pitch is a ratio to the shape's 100 Hz, so idle at 46 Hz gives 0.46.
    control.pitch = revs.Frequency() / GameSounds::Engine().frequency;
    control.brightness = 0.7f + 1.3f * load_ + revs.revs;
    control.gain = (player_ ? 1.0f : kBotGain) * (0.65f + 0.35f * load_);
    if (!engine_.playing())
        engine_.Start(GameSounds::Engine(), control, SoundBus::Effects,
                      player_ ? Sound::kHighPriority : Sound::kLowPriority);
    else
        engine_.Control(control);
    if (!player_) return;
    const float sideways = body_ ? std::fabs(Vector3::Dot(body_->velocity(), transform().right())) : 0.0f;
    Squeal(sideways);
    // The nitro's flames are its only mark on the car: the roar burns while they may show.
    Nitro(controller_->trailsEnabled());
}

void CarSound::Squeal(float sideways) {
    if (sideways < kSquealFrom) {
        // A little below the start, so a slide at the edge does not chatter on and off.
        if (sideways < 0.8f * kSquealFrom) squeal_.Stop();
        // Between 2.0 and 2.5 m/s a running squeal keeps its last gain and pitch, and a silent one
        // stays silent.
        return;
    }
    SoundControl control;
    // Measured from the stop speed, so 5.5 m/s gives 3.5 / 7 = 0.5.
    control.gain = std::clamp((sideways - 0.8f * kSquealFrom) / (kSquealFull - 0.8f * kSquealFrom), 0.0f, 1.0f);
    control.pitch = 0.9f + 0.2f * control.gain;
    if (!squeal_.playing()) squeal_.Start(GameSounds::Squeal(), control);
    else squeal_.Control(control);
}

void CarSound::Nitro(bool burning) {
    // Called every frame, so only a change may pass, or the whoosh would repeat throughout the
    // burn.
    if (burning == nitro_) return;
    nitro_ = burning;
    if (!burning) return roar_.Stop();
    GameSounds::NitroWhoosh();
    roar_.Start(GameSounds::NitroRoar(), {});
}

void CarSound::OnCollisionEnter(Collision& collision) {
    if (!Sound::open()) return;
    const Vector3 closing = collision.relativeVelocity;
    // Only the speed along the contact normal counts, so a fast scrape along a wall stays quiet.
    const float speed = !collision.contacts.empty() ? std::fabs(Vector3::Dot(closing, collision.contacts.front().normal))
                                                    : closing.magnitude();
    // The impulse of a hit grows with the closing speed and the lighter side's share of the mass.
    const Rigidbody* other = collision.rigidbody.get();
    const float own = body_ ? body_->mass() : 1.0f;
    // Equal masses give 1, and a body a third as heavy gives 0.5; one without a movable Rigidbody
    // counts in full.
    const float massShare = other && !other->isKinematic() ? other->mass() / (own + other->mass()) * 2.0f : 1.0f;
    const float strength = (speed * std::min(massShare, 1.0f) - kSoftestHit) / (kHardestHit - kSoftestHit);
    if (strength <= 0.0f) return;
    // Two cars hitting each other are one knock: the player's car sounds it, and between two bots
    // the one made first.
    const bool car = Tagged(collision, Tag::kBot) || Tagged(collision, Tag::kPlayer);
    if (car && !player_) {
        const SceneObject* otherCar = collision.sceneObject();
        if (Tagged(collision, Tag::kPlayer) || (otherCar && otherCar->instanceId().index < sceneObject().instanceId().index))
            return;
    }
    const GameSounds::ImpactKind kind = Tagged(collision, Tag::kBadStuff) ? GameSounds::ImpactKind::Obstacle
                                        : Tagged(collision, Tag::kTrap)   ? GameSounds::ImpactKind::Trap
                                        : car                             ? GameSounds::ImpactKind::Car
                                                                          : GameSounds::ImpactKind::Wall;
    const Vector3 at = collision.contacts.empty() ? transform().position() : collision.contacts.front().point;
    GameSounds::Impact(kind, strength * (player_ ? 1.0f : kBotGain), at);
}
