#pragma once

#include "platform/render/Image.h"

#include <memory>
#include <string>

class GlFramebuffer;
class RenderDevice;

// An off-screen picture to render into (RGBA8 colour + depth), e.g. for car portraits on a
// transparent background.
class RenderTarget {
public:
    // The target lives in device's context. Returns nothing and sets error when the size is
    // unusable or the driver refuses it.
    static std::unique_ptr<RenderTarget> Create(const RenderDevice& device, int width, int height,
                                                std::string& error);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    Image ReadPixels() const;

private:
    friend struct GlAccess;

    RenderTarget(int width, int height);

    int width_;
    int height_;
    std::unique_ptr<GlFramebuffer> framebuffer_;
};
