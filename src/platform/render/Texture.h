#pragma once

#include "platform/render/Image.h"

#include <functional>
#include <memory>

class GlTexture;

// An image for drawing; uploaded on its first use, so it can be made headless.
class Texture {
public:
    explicit Texture(Image image);
    // A picture painted the first time its pixels are wanted (drawn or read), so a headless run
    // never paints what nobody looks at. `paint` must return a width x height image.
    Texture(int width, int height, std::function<Image()> paint);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    const Image& image() const;
    int width() const { return width_; }
    int height() const { return height_; }

private:
    friend struct GlAccess;

    mutable Image image_;
    mutable std::function<Image()> paint_;
    int width_;
    int height_;
    mutable std::unique_ptr<GlTexture> gpu_;
};
