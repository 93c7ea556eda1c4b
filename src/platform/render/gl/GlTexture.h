#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>

class Image;

// An RGBA8 texture, uploaded bottom row first so that v = 0 is the image's bottom edge.
class GlTexture {
public:
    explicit GlTexture(const Image& image);
    ~GlTexture();
    GlTexture(const GlTexture&) = delete;
    GlTexture& operator=(const GlTexture&) = delete;

    bool stale() const;
    void Bind(int unit) const;

private:
    std::uint64_t context_ = 0;
    GLuint texture_ = 0;
};
