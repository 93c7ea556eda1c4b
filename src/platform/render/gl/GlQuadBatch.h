#pragma once

#include "platform/render/Texture.h"
#include "platform/render/gl/GlProgram.h"

#include "platform/render/gl/GlApi.h"
#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <vector>

struct QuadVertex {
    glm::vec3 position;
    glm::vec2 uv;
    glm::vec4 color;
};

// Unlit, alpha-blended textured quads streamed each frame: the interface and the particles.
// Quads sharing a texture in a row go out in one draw call; submission order is kept.
class GlQuadBatch {
public:
    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // Corners go round the quad; no texture means plain colour.
    void Add(const std::array<QuadVertex, 4>& corners, const Texture* texture);
    // Draws and empties the batch; returns the number of draw calls.
    int Flush(const glm::mat4& matrix);

private:
    struct Run {
        const Texture* texture;
        GLsizei quads;
    };

    std::uint64_t context_ = 0;
    GlProgram program_;
    Texture white_;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    std::size_t indexCapacity_ = 0;  // in quads
    std::vector<QuadVertex> vertices_;
    std::vector<Run> runs_;
};
