#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <glm/mat4x4.hpp>

#include <array>

class Canvas;

// The rectangle of an interface element, laid out inside its parent's rectangle. It sits next
// to the object's Transform and keeps it in step: the Transform holds the pivot's place (under a
// canvas, world positions are screen pixels), so tweens and code that move, scale or spin the
// Transform move the element too. Units are the canvas's reference pixels; anchored positions
// grow right and up.
class InterfaceRect final : public Behaviour<InterfaceRect> {
public:
    enum class Axis { Horizontal, Vertical };

    // The object's InterfaceRect, added (on the UI layer) if it has none.
    static InterfaceRect& Of(SceneObject& object);

    void Awake() override;

    // Fractions of the parent's rectangle that the corners hang from.
    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchors(Vector2 min, Vector2 max);
    // The point, as a fraction of this rectangle, that is placed, scaled and rotated about.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    // The pivot's offset from the anchors' reference point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    // How much bigger the rectangle is than the span between its anchors.
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);

    // Corners relative to the anchors: lower-left and upper-right.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // In this element's own units, relative to its pivot.
    Rect rect() const;
    // Bottom-left, top-left, top-right, bottom-right, in world space (screen pixels under a canvas).
    std::array<Vector3, 4> GetWorldCorners() const;
    // Pixels on the screen, ignoring rotation.
    Rect screenRect() const;
    bool ContainsScreenPoint(Vector2 point) const;

    // What a screen point is tested against: screen to local space, and the rectangle there.
    struct HitArea {
        glm::mat4 toLocal{1.0f};
        Rect rect;
        bool Contains(Vector2 point) const;
    };
    // Brings the chain of rectangles up to date, as ContainsScreenPoint does.
    HitArea hitArea() const;

    // Everything of this element that its layout reads, as stored: telling whether an element
    // moved must not itself take in a move.
    struct LayoutState {
        Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition, written;
        bool synced = false;
        // Math::Identical field by field: a NaN always counts as a change.
        bool operator==(const LayoutState& other) const;
    };
    LayoutState layoutState() const;

    InterfaceRect* parentRect() const;

private:
    friend class Canvas;

    Vector2 SizeInParent(Vector2 parentSize) const;
    Vector2 AnchorReference() const;
    // Takes in a move someone made to the Transform, then writes the pivot's place back.
    void Sync() const;
    void SyncChain() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;
    mutable Vector2 written_;
    mutable bool synced_ = false;
};
