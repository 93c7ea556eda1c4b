#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace SaveManger {
class SaveManager;
}

// A button's way past a level: the next level is saved and loaded, the money stays as it is.
class SkipLevel final : public Behaviour<SkipLevel> {
public:
    Ref<SaveManger::SaveManager> savemanager;

    void Awake() override;
    void Skip();
};
