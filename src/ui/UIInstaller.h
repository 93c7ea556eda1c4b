#pragma once

#include "platform/core/Component.h"
#include "platform/core/Installer.h"
#include "platform/core/Object.h"

class UIManager;

// The race scene's binding of its race screen: the screen is made from the template when the
// scene's container is filled, and that one screen is what every Construct(UIManager*) gets.
class UIInstaller final : public Behaviour<UIInstaller, Installer> {
public:
    Ref<UIManager> _uiManager;

    void InstallBindings(DependencyContainer& container) override;
};
