#pragma once

#include "platform/core/Component.h"

// The settings panel's link buttons.
class Settings final : public Behaviour<Settings> {
public:
    // This game's page in the app store.
    void RateUs();
    // The privacy-policy document.
    void Privacy();
};
