#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

class InterfaceRect;
namespace UI {
class HorizontalLayoutGroup;
}

// Keeps a row of equal elements (hearts, badges) exactly as wide as its contents, and its
// elements as tall as the row inside the group's bottom inset.
//
// Width rule: n × child width + (n − 1) × spacing + left and right padding, where n counts
// every child of the row, shown or hidden, so the row keeps its size while elements come and
// go (a heart lost leaves its gap). An empty row with spacing wider than its padding would come
// out negative and is held at 0.
class CustomContentSizeFilter final : public Behaviour<CustomContentSizeFilter> {
public:
    Ref<InterfaceRect> parent;
    Ref<InterfaceRect> child;
    Ref<UI::HorizontalLayoutGroup> hlg;

    void Update() override;
    void UpldateLayout();
    void RemapReferences(const CloneMap& map) override;
};
