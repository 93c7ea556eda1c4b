/*
 * Creates small off-screen devices and checks clearing, drawing, mesh reuse across devices and the
 * reporting of errors. A creation call that fails returns null and explains itself in the error
 * string; where no off-screen OpenGL exists, the tests that need it skip.
 */
#include "platform/render/MeshFactory.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

std::unique_ptr<RenderDevice> OffscreenDevice(std::string& error) {
    return RenderDevice::Create({.mode = RenderMode::Offscreen, .width = 48, .height = 80}, error);
}

TEST(RenderDeviceTest, OffscreenWindowKeepsTheClearAlphaInTheDefaultFramebuffer) {
    std::string error;
    auto device = OffscreenDevice(error);
    if (!device) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
    EXPECT_EQ(device->width(), 48);
    EXPECT_EQ(device->height(), 80);

    Renderer renderer(*device);
    // A null target draws into the device's own framebuffer, which ReadPixels then reads.
    renderer.BeginFrame(nullptr, {0.0f, 0.0f, 1.0f, 0.25f});
    renderer.EndFrame({}, {}, glm::vec3(0.0f), {});
    const Image screenshot = device->ReadPixels();
    ASSERT_EQ(screenshot.width(), 48);
    ASSERT_EQ(screenshot.height(), 80);
    // Alpha 0.25 becomes 0.25 * 255 = 63.75, stored as 64. A framebuffer without alpha bits would
    // not give this value back.
    EXPECT_EQ(screenshot.At(10, 70), glm::u8vec4(0, 0, 255, 64));
}

// Shared meshes outlive devices (a tool renders, closes, and opens another device).
TEST(RenderDeviceTest, MeshUploadedToAnEarlierDeviceDrawsOnTheNextOne) {
    // Made outside the loop on purpose: the second run draws the same mesh after the first device
    // is gone.
    const auto cube = MeshFactory::Box(glm::vec3(2.0f));
    const Material white;
    const RenderCamera camera =
        RenderCamera::LookAt({0.0f, 0.0f, -5.0f}, glm::vec3(0.0f), {0.0f, 1.0f, 0.0f}, 60.0f, 48.0f / 80.0f, 0.1f, 50.0f);
    for (int run = 0; run < 2; ++run) {
        std::string error;
        auto device = OffscreenDevice(error);
        if (!device) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
        Renderer renderer(*device);
        renderer.BeginFrame(nullptr, glm::vec4(0.0f));
        renderer.DrawMesh(*cube, white, glm::mat4(1.0f));
        renderer.EndFrame(camera, {}, glm::vec3(1.0f), {});
        // The centre pixel was cleared to alpha 0, so 255 can only come from the cube.
        EXPECT_EQ(device->ReadPixels().At(24, 40).a, 255) << "run " << run;
    }
}

TEST(RenderDeviceTest, WindowWithoutADisplayIsAnErrorNotAnInvisibleWindow) {
    // With either variable set a window could open, and the expected failure would not happen.
    if (std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr) {
        GTEST_SKIP() << "a display is present";
    }
    std::string error;
    EXPECT_EQ(RenderDevice::Create({.mode = RenderMode::Windowed}, error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(RenderDeviceTest, RenderTargetRefusesAnEmptySize) {
    std::string error;
    auto device = OffscreenDevice(error);
    if (!device) GTEST_SKIP() << "no off-screen OpenGL here: " << error;
    EXPECT_EQ(RenderTarget::Create(*device, 0, 32, error), nullptr);
    // The message must name the refused size, so a caller can see which side was zero.
    EXPECT_NE(error.find("0 x 32"), std::string::npos) << error;
}

}  // namespace
