/*
 * Sets up a Bullet world of raycast vehicles and drives it one step per call. The constructor
 * makes the world, the ground, the shared hull and raycaster, and then the cars, because AddCar
 * uses the hull and raycaster. Bullet holds plain pointers to what it is given, so the members own
 * those objects and must outlast their use.
 */
#include "support/PlainBulletCars.h"

#include "support/OvalTrack.h"

#include <cmath>

namespace {
constexpr float kGroundHalf = 300.0f;
constexpr float kCell = 20.0f;
}  // namespace

PlainBulletCars::PlainBulletCars(int count, Ground ground) {
    world_ = std::make_unique<btDiscreteDynamicsWorld>(&dispatcher_, &broadphase_, &solver_, &configuration_);
    world_->setGravity(btVector3(0, -9.81f, 0));

    if (ground == Ground::Mesh) {
        mesh_ = FlatGridMesh(kGroundHalf, kCell);
        btIndexedMesh part;
        part.m_numTriangles = static_cast<int>(mesh_.indices.size() / 3);
        // Bullet reads the indices and vertices in place, so mesh_ must not change while the
        // ground shape exists.
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(mesh_.indices.data());
        part.m_triangleIndexStride = 3 * sizeof(uint32_t);
        part.m_numVertices = static_cast<int>(mesh_.vertices.size());
        part.m_vertexBase = reinterpret_cast<const unsigned char*>(mesh_.vertices.data());
        part.m_vertexStride = sizeof(Vector3);
        triangles_.addIndexedMesh(part, PHY_INTEGER);
        groundShape_ = std::make_unique<btBvhTriangleMeshShape>(&triangles_, true);
    } else {
        groundShape_ = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0.0f);
    }
    ground_ = std::make_unique<btRigidBody>(btRigidBody::btRigidBodyConstructionInfo(0, nullptr, groundShape_.get()));
    // The vehicle raycaster's rays come in the default group.
    world_->addRigidBody(ground_.get(), kGroundGroup, kCarGroup | btBroadphaseProxy::DefaultFilter);

    // Lifts the box 0.35 above the body's origin, which leaves the centre of mass low.
    hull_.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, 0.35f, 0)), &box_);
    raycaster_ = std::make_unique<btDefaultVehicleRaycaster>(world_.get());
    // A near-square grid: 8 cars get 3 columns, and car 7 stands in column 1, row 2, at x = -90, z
    // = -30.
    const int columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    for (int i = 0; i < count; ++i) {
        const float x = -150.0f + 60.0f * static_cast<float>(i % columns);
        const float z = -150.0f + 60.0f * static_cast<float>(i / columns);
        AddCar(btVector3(x, 0.6f, z));
    }
}

// cars_ is destroyed before world_, so the world has to let go of the bodies and vehicles first.
PlainBulletCars::~PlainBulletCars() {
    for (auto& c : cars_) {
        world_->removeAction(c.vehicle.get());
        world_->removeRigidBody(c.body.get());
    }
    world_->removeRigidBody(ground_.get());
}

void PlainBulletCars::Step() {
    for (auto& c : cars_) {
        // Cutting the force above 90 km/h holds the speed around that mark.
        const bool fast = c.vehicle->getCurrentSpeedKmHour() > 90.0f;
        for (int w = 0; w < 4; ++w) c.vehicle->applyEngineForce(fast ? 0.0f : 2500.0f, w);
        c.vehicle->setSteeringValue(0.1f, 0);
        c.vehicle->setSteeringValue(0.1f, 1);
    }
    // With zero substeps Bullet advances by exactly the time passed, in one step, with no
    // interpolation.
    world_->stepSimulation(kStep, 0, kStep);
}

void PlainBulletCars::AddCar(const btVector3& at) {
    Car car;
    btVector3 inertia;
    hull_.calculateLocalInertia(1200.0f, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(1200.0f, nullptr, &hull_, inertia);
    info.m_startWorldTransform.setOrigin(at);
    car.body = std::make_unique<btRigidBody>(info);
    // A sleeping body would drop out of the simulation and make the step look cheaper.
    car.body->setActivationState(DISABLE_DEACTIVATION);
    // The mask names the ground alone, so cars never touch each other.
    world_->addRigidBody(car.body.get(), kCarGroup, kGroundGroup);
    car.vehicle = std::make_unique<btRaycastVehicle>(tuning_, car.body.get(), raycaster_.get());
    car.vehicle->setCoordinateSystem(0, 1, 2);
    const btVector3 down(0, -1, 0), axle(-1, 0, 0);
    for (int w = 0; w < 4; ++w) {
        const btVector3 mount(w % 2 ? 0.8f : -0.8f, 0.0f, w < 2 ? 1.35f : -1.35f);
        btWheelInfo& wheel = car.vehicle->addWheel(mount, down, axle, 0.3f, 0.35f, tuning_, w < 2);
        wheel.m_suspensionStiffness = 30.0f;
        wheel.m_wheelsDampingRelaxation = 2.3f;
        wheel.m_wheelsDampingCompression = 4.4f;
        wheel.m_frictionSlip = 1.5f;
        wheel.m_rollInfluence = 0.1f;
    }
    world_->addAction(car.vehicle.get());
    cars_.push_back(std::move(car));
}
