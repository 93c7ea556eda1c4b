/*
 * Converts vectors, quaternions and poses between the engine's types and Bullet's.
 */
#pragma once

#include "platform/core/Math.h"

#include <LinearMath/btTransform.h>

// The engine and Bullet share axes and quaternion algebra, so conversion copies components.
inline btVector3 ToBullet(const glm::vec3& v) { return {v.x, v.y, v.z}; }
// Bullet's constructor takes w last, the engine's Quaternion takes it first; mixing them up
// compiles but gives another rotation.
inline btQuaternion ToBullet(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
inline btTransform ToBullet(const glm::vec3& position, const glm::quat& rotation) {
    return btTransform(ToBullet(rotation), ToBullet(position));
}
// btScalar is double in some Bullet builds, hence the explicit casts to float.
inline Vector3 FromBullet(const btVector3& v) {
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quaternion FromBullet(const btQuaternion& q) {
    return Quaternion(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                      static_cast<float>(q.z()));
}
