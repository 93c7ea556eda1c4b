/*
 * Feeds both drags and a per-frame bounds check through one clamped move: OnDrag passes the
 * finger's step, LateUpdate passes 0. Everything is measured in screen pixels, and only the final
 * shift is converted to the content's own units.
 */
#include "ui/DragScroller.h"

#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/InterfaceRect.h"
#include "platform/ui/PointerEventData.h"

#include <algorithm>

void DragScroller::OnDrag(PointerEventData& eventData) { MoveBy(eventData.delta.x); }

void DragScroller::LateUpdate() { MoveBy(0.0f); }

void DragScroller::MoveBy(float screenPixels) {
    CHECK_OR_RETURN(content);
    const Rect view = InterfaceRect::Of(sceneObject()).screenRect();
    const Rect row = content->screenRect();
    float right = row.xMin();
    const Transform& children = content->transform();
    for (size_t i = 0; i < children.childCount(); ++i) {
        SceneObject& child = children.GetChild(i).sceneObject();
        // Hidden children are skipped, so the row ends at its furthest shown element; with none
        // shown its width is 0.
        if (child.activeSelf()) right = std::max(right, InterfaceRect::Of(child).screenRect().xMax());
    }
    const float width = right - row.xMin();
    const float scale = content->rect().width > 0.0f ? row.width / content->rect().width : 1.0f;
    if (scale <= 0.0f) return;
    // How far left the row may go, in screen pixels from where it stands in the view.
    const float offset = row.xMin() - view.xMin() + screenPixels;
    // A view of 400 and a row of 1000 give -600; a row shorter than the view gives 0, which pins
    // it to the left edge.
    const float lowest = std::min(0.0f, view.width - width);
    const float clamped = std::clamp(offset, lowest, 0.0f);
    const float shift = clamped - (row.xMin() - view.xMin());
    if (shift == 0.0f) return;
    Vector2 position = content->anchoredPosition();
    // At scale 2 a shift of 30 pixels is 15 units.
    position.x += shift / scale;
    content->SetAnchoredPosition(position);
}

void DragScroller::RemapReferences(const CloneMap& map) { map.Remap(content); }
