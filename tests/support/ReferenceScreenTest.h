#pragma once

#include "platform/core/SceneObject.h"
#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "support/EngineTest.h"

// A 1080 x 1920 screen, so reference pixels are screen pixels, with one canvas on it.
class ReferenceScreenTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::width = 1080;
        Screen::height = 1920;
        canvas_ = SceneObject::Create("Canvas");
        canvas_->AddComponent<Canvas>();
    }
    void TearDown() override {
        EngineTest::TearDown();
        Screen::width = Screen::kDefaultWidth;
        Screen::height = Screen::kDefaultHeight;
    }

    SceneObject* canvas_ = nullptr;
};
