/*
 * Measures the row again on every Update, so a changed child count, spacing or padding shows in
 * its size without any notification. The width of `child` stands for that of every element.
 */
#include "ui/CustomContentSizeFilter.h"

#include "platform/core/Check.h"
#include "platform/core/CloneMap.h"
#include "platform/core/Transform.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InterfaceRect.h"

#include <algorithm>

namespace {

float RowWidth(float childWidth, int childCount, float spacing, float paddingLeft, float paddingRight) {
    const float n = static_cast<float>(childCount);
    // Three children 50 wide, with spacing 10 and padding 5 on each side, give 150 + 20 + 10 =
    // 180.
    return std::max(0.0f, n * childWidth + (n - 1.0f) * spacing + paddingLeft + paddingRight);
}

}  // namespace

void CustomContentSizeFilter::Update() { UpldateLayout(); }

void CustomContentSizeFilter::UpldateLayout() {
    CHECK_OR_RETURN(parent && child && hlg);
    const int count = static_cast<int>(parent->transform().childCount());
    parent->SetSizeWithCurrentAnchors(
        InterfaceRect::Axis::Horizontal,
        RowWidth(child->rect().width, count, hlg->spacing, hlg->padding.left, hlg->padding.right));
    // The bottom inset is taken off twice and the top one is not read: height 100 with bottom 10
    // gives 80.
    child->SetSizeWithCurrentAnchors(InterfaceRect::Axis::Vertical, parent->rect().height - 2.0f * hlg->padding.bottom);
}

void CustomContentSizeFilter::RemapReferences(const CloneMap& map) {
    map.Remap(parent);
    map.Remap(child);
    map.Remap(hlg);
}
