#pragma once

#include "platform/core/Object.h"

#include <vector>

class PhysicsWorld;
class Rigidbody;
class WheelCollider;

// One physics step of a car's wheels: a ray per wheel for the suspension, then tyre impulses
// solved wheel after wheel, twice, so four wheels sharing one body do not overshoot.
//
// Our own wheel model rather than btRaycastVehicle: the game tunes wheels through slip curves
// and a sideways stiffness, wants rpm and ground hits per wheel, and needs the rays to see the
// world through our layers and triggers; btRaycastVehicle has one friction number per wheel
// and its own ray caster. The cost is the same four ray tests per car.
class WheelSolver {
public:
    static constexpr size_t kMaxWheels = 16;

    static void Step(const std::vector<Ref<WheelCollider>>& wheels, Rigidbody& rigidbody, PhysicsWorld& world, float dt);
};
