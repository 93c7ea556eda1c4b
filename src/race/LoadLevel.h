#pragma once

#include "platform/core/Component.h"

namespace SaveManger {
class SaveManager;
}

// In the level-loader scene: loads the level the save names, asynchronously.
class LoadLevel : public Behaviour<LoadLevel> {
public:
    Ref<SaveManger::SaveManager> manager;

    void Start() override;
    void RemapReferences(const CloneMap& map) override;
};
