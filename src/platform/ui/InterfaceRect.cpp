/*
 * Keeps an element's layout values and its Transform's local position in agreement, and derives
 * its rectangle, corners and hit area from them. Everything turns on Sync, which first adopts a
 * position that someone else wrote to the Transform and then writes the pivot's place back.
 * Setters run it before they change a field, so that an outside move is measured against the old
 * layout. Sizes are worked out down the chain of parents through rect(), and world-space queries
 * bring that whole chain up to date first.
 */
#include "platform/ui/InterfaceRect.h"

#include "platform/core/SceneObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"

#include <glm/gtc/matrix_inverse.hpp>

#include <vector>

namespace {

void PutOnUiLayer(SceneObject& object) {
    // An explicit layer chosen by the scene stays.
    if (object.layer() == 0) object.SetLayer(LayerMask::NameToLayer("UI"));
}

}  // namespace

InterfaceRect& InterfaceRect::Of(SceneObject& object) {
    if (auto* existing = object.GetComponent<InterfaceRect>()) return *existing;
    PutOnUiLayer(object);
    return *object.AddComponent<InterfaceRect>();
}

void InterfaceRect::Awake() {
    PutOnUiLayer(sceneObject());
    Sync();
}

// The second Sync keeps the anchored position and moves the Transform. In a parent 200 wide with a
// centred pivot, going from anchors at 0.5 to anchors at 0 moves the element 100 to the left.
void InterfaceRect::SetAnchors(Vector2 min, Vector2 max) {
    Sync();
    anchorMin_ = min;
    anchorMax_ = max;
    Sync();
}

void InterfaceRect::SetPivot(Vector2 value) {
    Sync();
    pivot_ = value;
    Sync();
}

Vector2 InterfaceRect::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void InterfaceRect::SetAnchoredPosition(Vector2 value) {
    Sync();
    anchoredPosition_ = value;
    Sync();
}

// Needs no second Sync: this element's reference point does not depend on its own size delta.
// Children anchored to the new size catch up at their own next Sync.
void InterfaceRect::SetSizeDelta(Vector2 value) {
    Sync();
    sizeDelta_ = value;
}

Vector2 InterfaceRect::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

// Moves the lower-left corner and leaves the upper-right one in place. With size 100, a centred
// pivot and position 0, changing the offset from -50 to -70 gives size 120 and position -10, so
// the other corner stays at 50.
void InterfaceRect::SetOffsetMin(Vector2 value) {
    const Vector2 shift = value - offsetMin();
    sizeDelta_ -= glm::vec2(shift);
    SetAnchoredPosition(anchoredPosition_ + shift * (Vector2::one - pivot_));
}

Vector2 InterfaceRect::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one - pivot_); }

void InterfaceRect::SetOffsetMax(Vector2 value) {
    const Vector2 shift = value - offsetMax();
    sizeDelta_ += glm::vec2(shift);
    SetAnchoredPosition(anchoredPosition_ + shift * pivot_);
}

void InterfaceRect::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    const InterfaceRect* parent = parentRect();
    const float parentSize = parent ? parent->rect().size()[i] : 0.0f;
    Vector2 delta = sizeDelta_;
    // SizeInParent solved for the delta: in a parent 400 wide, anchors at 0.25 and 0.75 span 200,
    // so a size of 250 needs a delta of 50.
    delta[i] = size - parentSize * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

Rect InterfaceRect::rect() const {
    Vector2 size;
    if (const InterfaceRect* parent = parentRect()) {
        size = SizeInParent(parent->rect().size());
    } else {
        // Refreshed before sizeDelta_ is read, since a root's size is its size delta alone.
        if (Canvas* canvas = sceneObject().GetComponent<Canvas>()) canvas->Refresh();
        size = sizeDelta_;
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

std::array<Vector3, 4> InterfaceRect::GetWorldCorners() const {
    SyncChain();
    const Rect r = rect();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto world = [&](float x, float y) { return Vector3(glm::vec3(m * glm::vec4(x, y, 0.0f, 1.0f))); };
    // screenRect relies on this order: corners 0 to 3 are the bottom edge and 0 to 1 the left
    // edge.
    return {world(r.xMin(), r.yMin()), world(r.xMin(), r.yMax()), world(r.xMax(), r.yMax()), world(r.xMax(), r.yMin())};
}

Rect InterfaceRect::screenRect() const {
    const auto c = GetWorldCorners();
    const float width = glm::length(glm::vec2(c[3] - c[0]));
    const float height = glm::length(glm::vec2(c[1] - c[0]));
    // The middle of the diagonal stays put under rotation about it, so a 100 by 40 element turned
    // a quarter still reports 100 by 40 around its true centre.
    const glm::vec2 center = glm::vec2(c[0] + c[2]) * 0.5f;
    return {center.x - width * 0.5f, center.y - height * 0.5f, width, height};
}

bool InterfaceRect::ContainsScreenPoint(Vector2 point) const { return hitArea().Contains(point); }

bool InterfaceRect::HitArea::Contains(Vector2 point) const {
    const glm::vec4 local = toLocal * glm::vec4(point.x, point.y, 0.0f, 1.0f);
    return rect.Contains({local.x, local.y});
}

InterfaceRect::HitArea InterfaceRect::hitArea() const {
    SyncChain();
    HitArea area;
    area.toLocal = glm::inverse(transform().localToWorldMatrix());
    // After the matrix: for a canvas's root, rect() is what refreshes it to the screen.
    area.rect = rect();
    return area;
}

bool InterfaceRect::LayoutState::operator==(const LayoutState& other) const {
    return Math::Identical(anchorMin, other.anchorMin) && Math::Identical(anchorMax, other.anchorMax) &&
           Math::Identical(pivot, other.pivot) && Math::Identical(sizeDelta, other.sizeDelta) &&
           Math::Identical(anchoredPosition, other.anchoredPosition) && Math::Identical(written, other.written) &&
           synced == other.synced;
}

InterfaceRect::LayoutState InterfaceRect::layoutState() const {
    return {anchorMin_, anchorMax_, pivot_, sizeDelta_, anchoredPosition_, written_, synced_};
}

// Only the direct parent counts. A parent without an InterfaceRect ends the chain, and the element
// is then laid out as a root.
InterfaceRect* InterfaceRect::parentRect() const {
    const Transform* parent = transform().parent();
    return parent ? parent->sceneObject().GetComponent<InterfaceRect>() : nullptr;
}

Vector2 InterfaceRect::SizeInParent(Vector2 parentSize) const { return (anchorMax_ - anchorMin_) * parentSize + sizeDelta_; }

// The point anchored positions are measured from, in the parent's local space like the Transform's
// local position. With anchors apart, the pivot picks the place between them: in a parent from
// -100 to 100, anchors 0 and 1 with pivot 0.25 give -50. A root gets zero.
Vector2 InterfaceRect::AnchorReference() const {
    const InterfaceRect* parent = parentRect();
    if (!parent) return {};
    const Rect p = parent->rect();
    const Vector2 low = p.min() + anchorMin_ * p.size();
    const Vector2 high = p.min() + anchorMax_ * p.size();
    return low + (high - low) * pivot_;
}

void InterfaceRect::Sync() const {
    const Vector2 reference = AnchorReference();
    Transform& t = transform();
    const Vector3 local = t.localPosition();
    const Vector2 at{local.x, local.y};
    // The Transform is the truth at first contact and after anyone else moved it.
    if (!synced_ || at != written_) anchoredPosition_ = at - reference;
    // With reference 50 and position 10 the Transform was written as 60. If someone moves it to
    // 75, the position becomes 25 and nothing is written; if instead the reference becomes 80, the
    // position stays 10 and the Transform goes to 90.
    const Vector2 want = reference + anchoredPosition_;
    if (want != at) t.SetLocalPosition({want.x, want.y, local.z});
    written_ = want;
    synced_ = true;
}

void InterfaceRect::SyncChain() const {
    // Outermost first.
    if (const InterfaceRect* parent = parentRect()) parent->SyncChain();
    Sync();
}
