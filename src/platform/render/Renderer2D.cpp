/*
 * Queues interface quads and turns them into textured corners for the shared batch. Draw only
 * stores a quad; Flush crops each one, skips those with nothing left, empties the queue and draws
 * the batch with a pixel projection.
 */
#include "platform/render/Renderer2D.h"

#include "platform/render/gl/GlQuadBatch.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace {

// The part of the quad left after fill and clip, with its uvs cut to match.
bool Crop(const Quad& quad, PixelRect& rect, glm::vec2& uvMin, glm::vec2& uvMax) {
    const PixelRect& full = quad.rect;
    // Also keeps the divisions by width and height below away from zero.
    if (full.width <= 0.0f || full.height <= 0.0f) return false;
    float x0 = full.x;
    float y0 = full.y;
    float x1 = full.x + full.width * std::clamp(quad.fill, 0.0f, 1.0f);
    float y1 = full.top();
    if (quad.clip) {
        x0 = std::max(x0, quad.clip->x);
        y0 = std::max(y0, quad.clip->y);
        x1 = std::min(x1, quad.clip->right());
        y1 = std::min(y1, quad.clip->top());
    }
    if (x1 <= x0 || y1 <= y0) return false;
    const glm::vec2 uvSize = quad.uvMax - quad.uvMin;
    // Cuts the uvs in proportion: a quad at x = 100, 200 wide, with fill 0.5 ends at x = 200, so
    // uvs of 0 .. 1 end at 0.5. A clip starting at 150 moves their start to 0.25.
    uvMin = quad.uvMin + uvSize * glm::vec2((x0 - full.x) / full.width, (y0 - full.y) / full.height);
    uvMax = quad.uvMin + uvSize * glm::vec2((x1 - full.x) / full.width, (y1 - full.y) / full.height);
    rect = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

void Renderer2D::Draw(const Quad& quad) { quads_.push_back(quad); }

int Renderer2D::Flush(GlQuadBatch& batch, int width, int height) {
    for (const Quad& quad : quads_) {
        PixelRect r;
        glm::vec2 uv0;
        glm::vec2 uv1;
        if (!Crop(quad, r, uv0, uv1)) continue;
        batch.Add({{{{r.x, r.y, 0.0f}, {uv0.x, uv0.y}, quad.color},
                    {{r.right(), r.y, 0.0f}, {uv1.x, uv0.y}, quad.color},
                    {{r.right(), r.top(), 0.0f}, {uv1.x, uv1.y}, quad.color},
                    {{r.x, r.top(), 0.0f}, {uv0.x, uv1.y}, quad.color}}},
                  quad.texture);
    }
    quads_.clear();
    return batch.Flush(glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height)));
}
