/*
 * Stores each pose relative to the parent and works out world values on demand by walking up the
 * parent chain, so no world pose is cached. World setters convert their input through the parent
 * and end in the local setters, which flag the whole subtree as changed. SetParent ties the tree
 * to the scene objects: it relinks the transform, then brings template marks and activity into
 * line with the new parent.
 */
#include "platform/core/Transform.h"

#include "platform/core/SceneObject.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <sstream>

// Copies only the local pose. The copy starts with no parent or children, since the source's links
// belong to the source, and hasChanged starts true.
Transform::Transform(const Transform& other)
    : Behaviour<Transform>(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

void Transform::MarkChanged() {
    hasChanged = true;
    // Descendants are flagged too, because their world poses are derived from this one.
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& q) {
    // Normalizing here stops rounding errors from building up when Rotate multiplies onto the
    // stored rotation again and again.
    localRotation_ = glm::normalize(glm::quat(q));
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    // Multiplies scales axis by axis and ignores rotations in between, so under a rotated parent
    // with uneven scale it is only an approximation.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::TransformPoint(const Vector3& p) const {
    // Scale, then rotate, then move: with this transform at x = 10, scale 2 and no rotation, local
    // x = 1 becomes 1 * 2 + 10 = 12.
    const Vector3 local = localPosition_ + localRotation_ * Vector3::Scale(localScale_, p);
    return parent_ ? parent_->TransformPoint(local) : local;
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Undoes TransformPoint in reverse, outermost ancestor first: 12 becomes (12 - 10) / 2 = 1. An
    // axis with zero scale cannot be undone and gives 0.
    const Vector3 inParent = parent_ ? parent_->InverseTransformPoint(p) : p;
    const Vector3 unrotated = Quaternion::Inverse(localRotation_) * (inParent - localPosition_);
    auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDiv(unrotated.x, localScale_.x), safeDiv(unrotated.y, localScale_.y),
            safeDiv(unrotated.z, localScale_.z)};
}

glm::mat4 Transform::localToWorldMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(localPosition_)) * glm::mat4_cast(glm::quat(localRotation_)) *
                  glm::scale(glm::mat4(1.0f), glm::vec3(localScale_));
    return parent_ ? parent_->localToWorldMatrix() * m : m;
}

void Transform::LookAt(const Vector3& worldTarget, const Vector3& worldUp) {
    const Vector3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no usable direction, so the rotation is left
    // alone.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    const Quaternion q = Quaternion::Euler(eulers);
    // Multiplying on the right turns about the transform's own axes, on the left about the
    // world's.
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    if (relativeTo == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::Translate(const Vector3& offset, Space relativeTo) {
    // A Self offset is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(offset) : offset));
}

void Transform::DetachFromParent() {
    if (!parent_) return;
    ++hierarchyVersion_;
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return;  // would make a cycle
    // World values are read before detaching, because they are worked out through the old parent.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    DetachFromParent();
    ++hierarchyVersion_;
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        // Divides out the new parent's scale: world scale 2 under a parent of scale 4 gives a
        // local scale of 0.5.
        const Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        auto safeDiv = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        localScale_ = {safeDiv(worldScale.x, ps.x), safeDiv(worldScale.y, ps.y), safeDiv(worldScale.z, ps.z)};
    }
    MarkChanged();
    // Marking has to precede the refresh, which reads the template flag to turn the subtree off.
    // The refresh comes last because its callbacks may change the hierarchy again.
    if (parent_ && parent_->sceneObject().isTemplate() && !sceneObject().isTemplate()) sceneObject().MarkTemplate();
    sceneObject().RefreshActiveInHierarchy(sceneObject().ParentActiveInHierarchy());
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* current = this;
    std::stringstream ss(path);
    std::string part;
    // Each part is matched among direct children, the first by sibling order winning; inactive
    // ones count. An empty path has no parts and returns this transform.
    while (std::getline(ss, part, '/')) {
        const Transform* next = nullptr;
        for (const Transform* c : current->children_)
            if (!c->sceneObject().destroyPending() && c->sceneObject().name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        current = next;
    }
    return const_cast<Transform*>(current);
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    const auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    ++hierarchyVersion_;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    // The index counts places with this transform already removed: moving A to 2 in A, B, C leaves
    // B, C and gives B, C, A.
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    // The full count is one past the last place once this transform is removed, and the clamp
    // brings it to the end.
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}
