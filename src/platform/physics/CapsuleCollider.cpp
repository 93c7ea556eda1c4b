/*
 * Setters store the new value and then report it through ShapeChanged, and shape() copies the
 * current values into a fresh description. Radius and height are stored as given; only the
 * direction is checked.
 */
#include "platform/physics/CapsuleCollider.h"

#include "platform/log/Debug.h"

void CapsuleCollider::SetCenter(const Vector3& value) {
    center_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetRadius(float value) {
    radius_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float value) {
    height_ = value;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int value) {
    // A rejected value changes nothing and triggers no ShapeChanged: SetDirection(3) on a new
    // capsule logs an error and keeps 1.
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider on '" + name() + "': direction " + std::to_string(value) +
                        " is not 0 (x), 1 (y) or 2 (z); kept " + std::to_string(direction_));
        return;
    }
    direction_ = value;
    ShapeChanged();
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.center = center_;
    s.radius = radius_;
    s.height = height_;
    s.direction = direction_;
    return s;
}
