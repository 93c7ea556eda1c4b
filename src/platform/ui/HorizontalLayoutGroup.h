#pragma once

#include "platform/core/Component.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

#include <cstdint>
#include <vector>

class InterfaceRect;

namespace UI {

// Lines up the active children left to right inside the padding, `spacing` apart. It lays them
// out when enabled, and again whenever a child comes, goes, is shown or hidden or changes size,
// or the row itself is resized. Children it lays out hang from the row's top-left corner.
class HorizontalLayoutGroup final : public Behaviour<HorizontalLayoutGroup> {
public:
    RectOffset padding;
    float spacing = 0.0f;
    // Where the children sit when they do not fill the row, and within the row's height.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    // Off: a child keeps its own size. On: it takes its preferred size (a picture's or a text's own).
    bool childControlWidth = false;
    bool childControlHeight = false;
    // Share the row's spare width among the children (their size when controlled, else their slot).
    bool childForceExpandWidth = false;
    // Controlled children fill the row's height.
    bool childForceExpandHeight = false;

    void OnEnable() override;
    void OnDisable() override;

    void Rebuild();
    void RebuildIfChanged();

private:
    std::vector<InterfaceRect*> LaidOutChildren() const;
    std::vector<std::uint64_t> Signature() const;

    std::vector<std::uint64_t> lastSignature_;
};

}  // namespace UI
