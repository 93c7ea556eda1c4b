#pragma once

#include "platform/render/gl/GlApi.h"

#include <cstdint>

class Mesh;

// A mesh's vertex array on the GPU: interleaved position, normal, uv, colour.
class GlMesh {
public:
    explicit GlMesh(const Mesh& mesh);
    ~GlMesh();
    GlMesh(const GlMesh&) = delete;
    GlMesh& operator=(const GlMesh&) = delete;

    bool stale() const;
    void Bind() const;
    void Draw() const;
    GLsizei indexCount() const { return indexCount_; }

private:
    std::uint64_t context_ = 0;
    GLuint vao_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint indexBuffer_ = 0;
    GLsizei indexCount_ = 0;
};
