#pragma once

#include "scenes/track/RouteSpeedPlan.h"

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>
#include <vector>

class Rigidbody;
class VehicleController;
class WaypointProgressTracker;

// Holds a bot to the speed its road and its traffic allow, by setting the top speed of its
// VehicleController, which its AI driver aims for: no faster than the route's planned speed a
// little ahead (the AI's own caution judges only the angle of the road ahead, which at high
// top speeds brakes too late for tight bends), and no faster than keeps a gap to a governed
// car ahead in its lane (of those on the road when it starts), so bots queue instead of
// running into each other. Never above the
// top speed the car was tuned to when it started driving, and never lowered faster than the
// car can brake. On a bot's root, beside its WaypointProgressTracker, whose circuit it plans.
class BotSpeedGovernor final : public Behaviour<BotSpeedGovernor> {
public:
    float lateralGrip = 12.0f;  // m/s² the bot's tyres hold in a bend, with some to spare
    float braking = 7.0f;       // m/s² it slows at before a bend or behind a car
    float lookAhead = 4.0f;     // metres ahead of the car's progress point that it plans for
    float laneWidth = 3.0f;     // a car ahead nearer the same line than this is in the way
    float minGap = 4.0f;        // metres kept between bumpers at a standstill ...
    float gapTime = 0.5f;       // ... and seconds more at speed

    void Start() override;
    void FixedUpdate() override;

    float progress() const;
    // Metres right of the route where the car is.
    float lateral() const;
    float speed() const;  // m/s

private:
    float TrafficLimit() const;  // m/s

    Ref<VehicleController> controller_;
    Ref<WaypointProgressTracker> tracker_;
    Ref<Rigidbody> rigidbody_;
    std::shared_ptr<const RouteSpeedPlan> plan_;
    std::vector<Ref<BotSpeedGovernor>> others_;
    float topSpeed_ = 0.0f;  // km/h
};
