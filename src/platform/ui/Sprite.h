#pragma once

#include "platform/core/Math.h"
#include "platform/ui/Rect.h"

#include <functional>
#include <memory>
#include <string>

class Image;
class Texture;

// A named region of a texture, sized in pixels. A value: copies share the texture, and an
// empty sprite (no texture) draws as plain colour.
class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const Texture> texture, Rect region, std::string name);
    // The whole picture, e.g. one drawn in code or captured from the screen.
    static Sprite Create(::Image pixels, std::string name);
    // A picture of the given size painted by `paint` only once someone draws or reads it.
    static Sprite Painted(int width, int height, std::function<::Image()> paint, std::string name);

    const std::string& name() const { return name_; }
    const Texture* texture() const { return texture_.get(); }
    // Pixels of the texture, from its bottom-left corner.
    Rect rect() const { return rect_; }
    float width() const { return rect_.width; }
    float height() const { return rect_.height; }
    Vector2 uvMin() const;
    Vector2 uvMax() const;

    explicit operator bool() const { return texture_ != nullptr; }
    bool operator==(const Sprite& other) const { return texture_ == other.texture_ && rect_ == other.rect_; }

private:
    std::shared_ptr<const Texture> texture_;
    Rect rect_;
    std::string name_;
};
