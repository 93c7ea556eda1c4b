/*
 * Holds a picture, or the function that paints it when image() is first called.
 */
#include "platform/render/Texture.h"

#include "platform/render/gl/GlTexture.h"

Texture::Texture(Image image) : image_(std::move(image)), width_(image_.width()), height_(image_.height()) {}

Texture::Texture(int width, int height, std::function<Image()> paint)
    : paint_(std::move(paint)), width_(width), height_(height) {}

Texture::~Texture() = default;

const Image& Texture::image() const {
    if (paint_) {
        image_ = paint_();
        // Dropped only after painting succeeds, so later calls reuse the stored image.
        paint_ = nullptr;
    }
    return image_;
}
