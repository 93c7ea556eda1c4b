#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiEvent.h"

// An interface binding: runs its listeners when its element first comes on screen, once the
// element's own components have started.
class ShowTrigger final : public Behaviour<ShowTrigger> {
public:
    UiEvent onShown;

    void Start() override;
    void RemapReferences(const CloneMap& map) override;
};
