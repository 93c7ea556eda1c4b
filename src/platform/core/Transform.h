#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <glm/mat4x4.hpp>

#include <cstdint>
#include <string>
#include <vector>

// Chooses whether Rotate and Translate work along the object's own axes or the world's.
enum class Space { Self, World };

// Position, rotation and scale of an object relative to its parent, and the object's place
// among its parent's ordered children. Every object has exactly one.
class Transform final : public Behaviour<Transform> {
public:
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p);
    Quaternion localRotation() const { return localRotation_; }
    // The rotation is normalized before it is stored.
    void SetLocalRotation(const Quaternion& q);
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s);

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
    // The product of the scales up the chain, axis by axis. It ignores rotation, so it is only
    // approximate under a rotated parent with uneven scale.
    Vector3 lossyScale() const;

    // Worked out from the quaternion, so the angles may differ from those set while describing the
    // same orientation.
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    // The axis vectors come from rotation alone; scale does not change their length.
    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    void LookAt(const Vector3& worldTarget, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = Vector3::up) { LookAt(target.position(), worldUp); }
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void Translate(const Vector3& offset, Space relativeTo = Space::Self);

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    // Directions are only rotated, unlike TransformPoint, which also applies scale and position.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    glm::mat4 localToWorldMatrix() const;

    Transform* parent() const { return parent_; }
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform& root();
    size_t childCount() const { return children_.size(); }
    Transform& GetChild(size_t index) const { return *children_.at(index); }
    // Direct child by name, or a path of names separated by '/'.
    Transform* Find(const std::string& path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    // Set whenever this transform or an ancestor moves; readers (physics) clear it.
    bool hasChanged = true;

    // Moves on whenever any transform changes parent or place among its siblings, so answers
    // worked out from the hierarchy can be kept while it stands still.
    static uint64_t hierarchyVersion() { return hierarchyVersion_; }

    Transform() = default;
    Transform(const Transform& other);

private:
    friend class SceneObject;
    friend class Engine;
    void MarkChanged();
    void DetachFromParent();

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_{1.0f, 1.0f, 1.0f};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    static inline uint64_t hierarchyVersion_ = 0;
};
