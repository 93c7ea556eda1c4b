/*
 * Wraps a framebuffer as an off-screen picture that can be read back. Outside callers get one
 * through Create, which checks the size, then the driver's verdict, so a half-built target is
 * never handed out.
 */
#include "platform/render/RenderTarget.h"

#include "platform/render/gl/GlFramebuffer.h"
#include "platform/render/gl/GlPixels.h"

RenderTarget::RenderTarget(int width, int height)
    : width_(width), height_(height), framebuffer_(std::make_unique<GlFramebuffer>(width, height)) {}

RenderTarget::~RenderTarget() = default;

// The device is not read: the target is made in whichever context is current at the call.
std::unique_ptr<RenderTarget> RenderTarget::Create(const RenderDevice& /*device*/, int width, int height,
                                                   std::string& error) {
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (width <= 0 || height <= 0 || width > largest || height > largest) {
        error = "render target " + std::to_string(width) + " x " + std::to_string(height) +
                " is outside 1 .. " + std::to_string(largest) + " pixels";
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it; on a later failure the pointer
    // frees the GL objects.
    std::unique_ptr<RenderTarget> target(new RenderTarget(width, height));
    if (!target->framebuffer_->complete()) {
        error = "render target " + std::to_string(width) + " x " + std::to_string(height) +
                ": the driver rejected the framebuffer";
        return nullptr;
    }
    return target;
}

Image RenderTarget::ReadPixels() const { return ReadFramebufferPixels(framebuffer_->id(), width_, height_); }
