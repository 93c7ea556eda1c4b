/*
 * Holds a sphere's local centre and radius, to be changed through the setters because they
 * announce the new shape.
 */
#pragma once

#include "platform/physics/Collider.h"

class SphereCollider final : public Behaviour<SphereCollider, Collider> {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
};
