#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>

// Framebuffer with an RGBA8 colour texture and a 24-bit depth buffer.
class GlFramebuffer {
public:
    GlFramebuffer(int width, int height);
    ~GlFramebuffer();
    GlFramebuffer(const GlFramebuffer&) = delete;
    GlFramebuffer& operator=(const GlFramebuffer&) = delete;

    GLuint id() const { return framebuffer_; }
    bool complete() const { return complete_; }

private:
    std::uint64_t context_ = 0;
    GLuint framebuffer_ = 0;
    GLuint color_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};
