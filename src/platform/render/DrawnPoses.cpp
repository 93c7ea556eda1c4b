/*
 * Now collects correction matrices for moving bodies from the physics world, and the other methods
 * apply the nearest one to a transform's simulated pose. Without a world or corrections, poses
 * come out as the transforms hold them. The transforms themselves are left alone.
 */
#include "platform/render/DrawnPoses.h"

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/PhysicsWorld.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <vector>

DrawnPoses DrawnPoses::Now() {
    DrawnPoses poses;
    const PhysicsWorld* world = Engine::Get().FindSystem<PhysicsWorld>();
    if (!world) return poses;
    std::vector<PhysicsWorld::DrawCorrection> corrections;
    world->AppendDrawCorrections(Time::fixedStepFraction, corrections);
    // The first correction for an anchor stays; emplace ignores a later one.
    for (const auto& c : corrections) poses.corrections_.emplace(c.anchor, c.matrix);
    return poses;
}

const glm::mat4* DrawnPoses::CorrectionOf(const Transform& transform) const {
    if (corrections_.empty()) return nullptr;
    // Starts at the transform itself, so a body's own correction comes before one from a parent.
    for (const Transform* t = &transform; t; t = t->parent())
        if (const auto found = corrections_.find(t); found != corrections_.end()) return &found->second;
    return nullptr;
}

glm::mat4 DrawnPoses::Matrix(const Transform& transform) const {
    const glm::mat4 world = transform.localToWorldMatrix();
    const glm::mat4* correction = CorrectionOf(transform);
    // Multiplied on the left because the correction works in world space, after the full
    // local-to-world transform.
    return correction ? *correction * world : world;
}

Vector3 DrawnPoses::Position(const Transform& transform) const {
    const glm::mat4* correction = CorrectionOf(transform);
    const Vector3 world = transform.position();
    return correction ? Vector3(glm::vec3(*correction * glm::vec4(glm::vec3(world), 1.0f))) : world;
}

Quaternion DrawnPoses::Rotation(const Transform& transform) const {
    const glm::mat4* correction = CorrectionOf(transform);
    const Quaternion world = transform.rotation();
    // Only the turn is wanted, so the matrix's translation is dropped; it goes on the left as in
    // Matrix.
    return correction ? Quaternion(glm::quat_cast(glm::mat3(*correction)) * glm::quat(world)) : world;
}
