#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerClickHandler.h"

// A tap opens this game's page in the app store.
class RateUsButton final : public Behaviour<RateUsButton>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;
};
