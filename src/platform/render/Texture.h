#pragma once

#include "platform/render/Image.h"

#include <memory>

class GlTexture;

// An image for drawing; uploaded on its first use, so it can be made headless.
class Texture {
public:
    explicit Texture(Image image);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& image() const { return image_; }
    int width() const { return image_.width(); }
    int height() const { return image_.height(); }

private:
    friend struct GlAccess;

    Image image_;
    mutable std::unique_ptr<GlTexture> gpu_;
};
