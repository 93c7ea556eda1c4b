#pragma once

#include "garage/Shop.h"
#include "platform/core/Object.h"

#include <array>
#include <vector>

class SceneObject;
class Scene;
struct CarCatalog;
struct CarModel;

// Car templates, one per catalogue model, named like it: never running, cloned by the race
// set-up. A template is active in itself, so its clones are live cars at once. Each has a
// low-poly body whose root MeshRenderer holds the materials paint, glass, tyres, lights (the
// root draws the paint; its children "Glass", "Trim" and "Lights" draw the rest), four sprung
// wheels on the hubs kWheelHubs with their meshes kWheelMeshes, a Rigidbody with one convex
// MeshCollider, a VehicleController, the model's CarStats, a CarCpManager, a Respawner and a
// TrapCollisionDetector.
//
// Player templates (tag "Player") add CarCollition, a WaypointProgressTracker and a
// CarPathController, both working on the child kRouteTarget: the tracker moves it along the
// route and the driver steers at it. Clones get their own target. Until the tracker has a
// circuit the target stays ahead of the car, which then drives straight on. A level puts its
// cars on its route by setting the circuit on the template before cloning (clones keep it) or
// on a clone before its first frame:
//     car->GetComponent<WaypointProgressTracker>()->circuit = level.waypointCircuit;
// Bot templates (tag "Bot") add a WaypointProgressTracker, set up the same way, and a AiDriver.
struct CarTemplates {
    static constexpr const char* kRouteTarget = "RouteTarget";
    static constexpr const char* kGhost = "Ghost";
    // The point of a showroom car the shop's camera looks at.
    static constexpr const char* kShopLookAt = Shop::kLookAtChild;
    // In wheel order; the first two steer.
    static constexpr std::array<const char*, 4> kWheelHubs{"WheelHubFrontRight", "WheelHubFrontLeft",
                                                           "WheelHubRearLeft", "WheelHubRearRight"};
    static constexpr std::array<const char*, 4> kWheelMeshes{"FR", "FL", "RL", "RR"};
    // A bot's tuning until the race set-up sets its top speed and torque for the player's level.
    static constexpr float kBotTopSpeed = 150.0f;
    static constexpr float kBotTorque = 4500.0f;
    // The set-up leaves the grip alone: this much holds a bot's line at every top speed it gets.
    static constexpr float kBotWheelStiffness = 2.0f;
    // The bots' pace through bends: the driver eases off fully where the route ahead turns this
    // many degrees from the car's heading. Lower is slower; this sets how hard the bots are to beat.
    static constexpr float kBotCautiousMaxAngle = 33.0f;

    // Tuned from the model's CarStats values.
    static SceneObject* BuildPlayerCar(Scene& scene, const CarModel& model);
    static SceneObject* BuildBotCar(Scene& scene, const CarModel& model);
    // The ghost of a best run in `model`, tuned as that run's car was: the body and wheels in one
    // pale tint, a Rigidbody kept apart on the ghost's layer, a VehicleController and a
    // WaypointProgressTracker on kRouteTarget; nothing that counts in a race (no CarStats,
    // CarCpManager, Respawner, trap detector or tag). The caller adds its driver.
    static SceneObject* BuildGhostCar(Scene& scene, const CarModel& model, float torque, float topSpeed,
                                      float wheelStiffness);
    // A car to look at, named like its model: its body and wheels in the model's paint, and a
    // CarCollition carrying its id; no physics and no driver (the shop's stand, car pictures).
    static SceneObject* BuildShowroomCar(Scene& scene, const CarModel& model);
    // One per model of catalog.allCars(), in that order.
    static std::vector<Ref<SceneObject>> BuildShowroomCars(Scene& scene, const CarCatalog& catalog);
    // One player template per model of catalog.allCars(), in that order; the reward cars are
    // marked with a UniqueCarController.
    static std::vector<Ref<SceneObject>> BuildAllPlayerCars(Scene& scene, const CarCatalog& catalog);
    // From the shipped catalogue; none, with the fault logged, when it cannot be read.
    static std::vector<Ref<SceneObject>> BuildAllPlayerCars(Scene& scene);
};
