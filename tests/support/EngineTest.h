#pragma once

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <gtest/gtest.h>

// A fresh engine per test, stepped with a fixed frame time.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Get().Reset(); }
    void TearDown() override { Engine::Get().Reset(); }
    static void RunFrames(int count, float frameTime = 1.0f / 60.0f) {
        for (int i = 0; i < count; ++i) Engine::Get().Frame(frameTime);
    }
};
