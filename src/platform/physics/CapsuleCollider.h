/*
 * A capsule collider described by centre, radius, full height and axis, with changes reported
 * through the base class.
 */
#pragma once

#include "platform/physics/Collider.h"

class CapsuleCollider final : public Behaviour<CapsuleCollider, Collider> {
public:
    Vector3 center() const { return center_; }
    void SetCenter(const Vector3& value);
    float radius() const { return radius_; }
    void SetRadius(float value);
    // End to end, caps included.
    float height() const { return height_; }
    void SetHeight(float value);
    // Axis of the capsule: 0 x, 1 y, 2 z.
    int direction() const { return direction_; }
    void SetDirection(int value);

    ColliderShape shape() const override;

private:
    Vector3 center_;
    float radius_ = 0.5f;
    // With the default radius of 0.5, the caps take up 1 of these 2 units.
    float height_ = 2.0f;
    int direction_ = 1;
};
