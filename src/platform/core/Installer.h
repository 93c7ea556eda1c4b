#pragma once

#include "platform/core/Component.h"

// A scene component that binds instances into the scene's container when the scene is set up.
class Installer : public Component {
public:
    virtual void InstallBindings(DependencyContainer& container) = 0;
};
