/*
 * A box collider whose setters report changes to the base class and whose shape() describes the
 * box to the physics world.
 */
#pragma once

#include "platform/physics/Collider.h"

class BoxCollider final : public Behaviour<BoxCollider, Collider> {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& value);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    Vector3 size_{1.0f, 1.0f, 1.0f};
};
