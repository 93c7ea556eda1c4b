/*
 * Wraps whole pictures as sprites and converts a sprite's pixel region into texture coordinates
 * from 0 to 1.
 */
#include "platform/ui/Sprite.h"

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect region, std::string name)
    : texture_(std::move(texture)), rect_(region), name_(std::move(name)) {}

Sprite Sprite::Create(::Image pixels, std::string name) {
    // The size must be read before the pixels are moved into the texture.
    const Rect whole{0.0f, 0.0f, static_cast<float>(pixels.width()), static_cast<float>(pixels.height())};
    return Sprite(std::make_shared<const Texture>(std::move(pixels)), whole, std::move(name));
}

Sprite Sprite::Painted(int width, int height, std::function<::Image()> paint, std::string name) {
    const Rect whole{0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return Sprite(std::make_shared<const Texture>(width, height, std::move(paint)), whole, std::move(name));
}

Vector2 Sprite::uvMin() const {
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return {};
    return {rect_.x / static_cast<float>(texture_->width()), rect_.y / static_cast<float>(texture_->height())};
}

Vector2 Sprite::uvMax() const {
    // Without a usable texture the range is the full 0 to 1, and division by zero is avoided. A
    // region 64 wide starting at 64 in a 256 wide texture runs from 0.25 to 0.5.
    if (!texture_ || texture_->width() == 0 || texture_->height() == 0) return Vector2::one;
    return {rect_.xMax() / static_cast<float>(texture_->width()), rect_.yMax() / static_cast<float>(texture_->height())};
}
