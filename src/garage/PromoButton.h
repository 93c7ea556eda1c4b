#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerClickHandler.h"

// A tap opens the store page of another app: the one whose package identifier names the
// picture on this button's own image, so a new promotion needs only a new picture.
class PromoButton final : public Behaviour<PromoButton>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;
};
