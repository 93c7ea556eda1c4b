/*
 * Publishes the LevelManager that woke last through the static inst.
 */
#pragma once

#include "platform/core/Component.h"

class LevelManager : public Behaviour<LevelManager> {
public:
    static inline Ref<LevelManager> inst;

    void Awake() override { inst = this; }
};
