/*
 * Places a row's active children one after another from the left by writing anchors, size and
 * anchored position into each child's InterfaceRect. Rebuild measures the children and places
 * them, while Signature flattens the row's size, its settings and its children's identities and
 * sizes into a list of numbers. RebuildIfChanged compares that list with the one stored by the
 * last Rebuild, so an unchanged row is measured but not written to.
 */
#include "platform/ui/HorizontalLayoutGroup.h"

#include "platform/core/BitCast.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/InterfaceRect.h"

#include <cstdint>

namespace UI {

namespace {

Vector2 PreferredSize(const InterfaceRect& child) {
    if (const Graphic* graphic = child.sceneObject().GetComponent<Graphic>()) return graphic->preferredSize();
    return child.rect().size();
}

}  // namespace

void HorizontalLayoutGroup::OnEnable() {
    Engine::Get().GetSystem<CanvasSystem>().Register(*this);
    Rebuild();
}

void HorizontalLayoutGroup::OnDisable() {
    if (auto* system = Engine::Get().FindSystem<CanvasSystem>()) system->Unregister(*this);
}

void HorizontalLayoutGroup::RebuildIfChanged() {
    if (Signature() != lastSignature_) Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
    const std::vector<InterfaceRect*> children = LaidOutChildren();
    const Rect row = InterfaceRect::Of(sceneObject()).rect();
    const float innerWidth = row.width - padding.horizontal();
    const float innerHeight = row.height - padding.vertical();
    const float alignX = HorizontalFraction(childAlignment);
    const float alignY = VerticalFractionFromTop(childAlignment);

    std::vector<Vector2> sizes;
    // n children have n - 1 gaps: three children 10 apart start from 20. Without the empty check,
    // size() - 1 would wrap round to a huge unsigned number.
    float total = spacing * static_cast<float>(children.empty() ? 0 : children.size() - 1);
    for (const InterfaceRect* child : children) {
        const Vector2 own = child->rect().size();
        const Vector2 preferred = childControlWidth || childControlHeight ? PreferredSize(*child) : own;
        Vector2 size{childControlWidth ? preferred.x : own.x, own.y};
        if (childControlHeight) size.y = childForceExpandHeight ? innerHeight : preferred.y;
        sizes.push_back(size);
        total += size.x;
    }
    // Negative when the children overflow the row. They are then not shrunk, and alignX shares the
    // overflow between the two sides.
    const float spare = innerWidth - total;
    const bool expand = childForceExpandWidth && spare > 0.0f && !children.empty();
    // With 300 inside, two children of 100 and a spacing of 20, total is 220, spare 80 and share
    // 40. Each slot is 140 and the second starts 160 after the first, so the row ends exactly at
    // 300.
    const float share = expand ? spare / static_cast<float>(children.size()) : 0.0f;

    float x = padding.left + (expand ? 0.0f : spare * alignX);
    for (size_t i = 0; i < children.size(); ++i) {
        InterfaceRect& child = *children[i];
        const float slot = sizes[i].x + share;
        if (childControlWidth) sizes[i].x = slot;
        const Vector2 size = sizes[i];
        const float left = x + (slot - size.x) * alignX;
        const float top = padding.top + (innerHeight - size.y) * alignY;
        // Both anchors meet in one point, so the size delta set next is the child's whole size.
        child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child.SetSizeDelta(size);
        const Vector2 pivot = child.pivot();
        // Turns the top-left corner into the pivot's place, with y negated because anchored
        // positions grow upwards. A 100 by 40 child at left 20, top 10 with a centred pivot gets
        // (70, -30).
        child.SetAnchoredPosition({left + pivot.x * size.x, -(top + (1.0f - pivot.y) * size.y)});
        x += slot + spacing;
    }
    // Taken after placing, because placing can change the children's own sizes; an earlier one
    // would differ at the next check and cause a needless rebuild.
    lastSignature_ = Signature();
}

std::vector<InterfaceRect*> HorizontalLayoutGroup::LaidOutChildren() const {
    std::vector<InterfaceRect*> out;
    const Transform& t = transform();
    for (size_t i = 0; i < t.childCount(); ++i) {
        SceneObject& child = t.GetChild(i).sceneObject();
        if (!child.activeSelf()) continue;
        if (auto* rect = child.GetComponent<InterfaceRect>()) out.push_back(rect);
    }
    return out;
}

std::vector<std::uint64_t> HorizontalLayoutGroup::Signature() const {
    std::vector<std::uint64_t> s;
    auto number = [&](float f) { s.push_back(BitCast<std::uint32_t>(f)); };
    const Rect row = InterfaceRect::Of(sceneObject()).rect();
    for (float f : {row.width, row.height, padding.left, padding.right, padding.top, padding.bottom, spacing})
        number(f);
    // The alignment has the low four bits to itself, so its values must stay below 16. Value 4
    // with childControlWidth on gives 4 + 16 = 20.
    s.push_back(static_cast<std::uint64_t>(childAlignment) | childControlWidth << 4 | childControlHeight << 5 |
                childForceExpandWidth << 6 | childForceExpandHeight << 7);
    for (const InterfaceRect* child : LaidOutChildren()) {
        const ObjectId id = child->sceneObject().instanceId();
        // Identity goes in as well as size, so two children of equal size that swap places still
        // change the signature.
        s.push_back(static_cast<std::uint64_t>(id.index) << 32 | id.generation);
        const Vector2 own = child->rect().size();
        const Vector2 preferred = childControlWidth || childControlHeight ? PreferredSize(*child) : own;
        for (float f : {own.x, own.y, preferred.x, preferred.y}) number(f);
    }
    return s;
}

}  // namespace UI
