#pragma once

#include "platform/render/PixelRect.h"

#include <glm/glm.hpp>

#include <optional>

class Texture;

// One interface rectangle: solid colour, or a texture tinted by colour.
struct Quad {
    PixelRect rect;
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr;  // must stay alive until the frame ends
    glm::vec2 uvMin{0.0f};             // bottom-left of the rect
    glm::vec2 uvMax{1.0f};             // top-right
    // Share of the width shown, from the left edge (progress bars); the uvs are cropped with it.
    float fill = 1.0f;
    // Nothing is drawn outside this rectangle.
    std::optional<PixelRect> clip;
};
