#pragma once

#include "platform/audio/Sound.h"
#include "platform/core/Component.h"

class Rigidbody;
class VehicleController;

// A car's sounds: its engine from the speed and the pedal, and the knocks it takes; the player's
// car also squeals when its tyres slide and roars while its nitro burns. Bots are a little
// quieter and heard from where they are.
class CarSound final : public Behaviour<CarSound> {
public:
    // Sideways speed of the tyres, m/s, where the squeal comes in and where it is loudest.
    static constexpr float kSquealFrom = 2.5f;
    static constexpr float kSquealFull = 9.0f;
    // Closing speed, m/s, below which a touch makes no sound, and the one that sounds loudest.
    static constexpr float kSoftestHit = 1.5f;
    static constexpr float kHardestHit = 14.0f;
    static constexpr float kBotGain = 0.55f;
    // Seconds the engine's load takes to follow the pedal most of the way.
    static constexpr float kLoadEase = 0.25f;

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCollisionEnter(Collision& collision) override;

private:
    void Squeal(float sideways);
    void Nitro(bool burning);

    Ref<VehicleController> controller_;
    Ref<Rigidbody> body_;
    bool player_ = false;
    bool nitro_ = false;
    float load_ = 0.0f;
    HeldSound engine_;
    HeldSound squeal_;
    HeldSound roar_;
};
