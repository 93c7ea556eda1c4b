/*
 * Shares one device, renderer and render target among the tests of a suite through static members,
 * and decides before each test whether it can run.
 */
#pragma once

#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

// One off-screen GL device per test suite. Machines without SDL's offscreen driver skip.
class OffscreenRenderTest : public ::testing::Test {
protected:
    static constexpr int kSize = 64;

    static void SetUpTestSuite() {
        device_ = RenderDevice::Create({.mode = RenderMode::Offscreen, .width = kSize, .height = kSize}, error_);
        if (device_) {
            renderer_ = std::make_unique<Renderer>(*device_);
            target_ = RenderTarget::Create(*device_, kSize, kSize, error_);
        }
    }
    static void TearDownTestSuite() {
        // Reverse order of creation: target and renderer were both made from the device, so it
        // goes last.
        target_.reset();
        renderer_.reset();
        device_.reset();
    }
    void SetUp() override {
        // Having no device skips the test; a device without a target fails it.
        if (!device_) GTEST_SKIP() << "no off-screen OpenGL here: " << error_;
        ASSERT_NE(target_, nullptr) << error_;
    }

    inline static std::string error_;
    inline static std::unique_ptr<RenderDevice> device_;
    inline static std::unique_ptr<Renderer> renderer_;
    inline static std::unique_ptr<RenderTarget> target_;
};
