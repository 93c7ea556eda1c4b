#pragma once

// A screen rectangle in pixels, origin at the bottom-left corner, y up.
struct PixelRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    float right() const { return x + width; }
    float top() const { return y + height; }
};
