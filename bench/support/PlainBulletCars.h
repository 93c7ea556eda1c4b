#pragma once

#include "platform/physics/CollisionMesh.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

// The floor the benchmarks measure our physics against: N btRaycastVehicles written straight
// against Bullet, each driving a gentle circle at up to 90 km/h, stepped one fixed step at a time.
class PlainBulletCars {
public:
    enum class Ground {
        Mesh,   // a flat grid of triangles, as our road is a triangle mesh
        Plane,  // an infinite plane: the cheapest ground Bullet has
    };

    PlainBulletCars(int count, Ground ground);
    ~PlainBulletCars();
    PlainBulletCars(const PlainBulletCars&) = delete;
    PlainBulletCars& operator=(const PlainBulletCars&) = delete;

    void Step();

    static constexpr float kStep = 0.02f;

private:
    static constexpr int kCarGroup = 2;
    static constexpr int kGroundGroup = 4;

    struct Car {
        std::unique_ptr<btRigidBody> body;
        std::unique_ptr<btRaycastVehicle> vehicle;
    };

    void AddCar(const btVector3& at);

    CollisionMesh mesh_;
    btDefaultCollisionConfiguration configuration_;
    btCollisionDispatcher dispatcher_{&configuration_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    btTriangleIndexVertexArray triangles_;
    std::unique_ptr<btCollisionShape> groundShape_;
    std::unique_ptr<btRigidBody> ground_;
    btBoxShape box_{btVector3(0.9f, 0.4f, 2.1f)};
    btCompoundShape hull_;
    btRaycastVehicle::btVehicleTuning tuning_;
    std::unique_ptr<btDefaultVehicleRaycaster> raycaster_;
    std::vector<Car> cars_;
};
