#pragma once

#include "platform/core/Component.h"
#include "platform/ui/IPointerClickHandler.h"

// A tap opens the privacy-policy page of the maker's web site.
class PrivacyPolicyButton final : public Behaviour<PrivacyPolicyButton>, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override;
};
