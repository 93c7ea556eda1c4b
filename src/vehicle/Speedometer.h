#pragma once

#include "platform/core/Component.h"

class Rigidbody;
class VehicleController;
namespace UI {
class Image;
class Text;
}  // namespace UI

// The race screen's speed read-out for the player's car, in km/h up to the car's top speed.
class Speedometer final : public Behaviour<Speedometer> {
public:
    Ref<Rigidbody> target;
    // km/h: the controller's top speed, which nitro raises.
    float maxSpeed = 0.0f;
    Ref<UI::Text> speedLabel;
    // Filled from 0 to 1.
    Ref<UI::Image> speedBar;
    Ref<VehicleController> controller;
    // Last shown, in km/h.
    float speed = 0.0f;

    void Start() override;
    void Update() override;
    void RemapReferences(const CloneMap& map) override;

private:
    void FindPlayerCar();
};
