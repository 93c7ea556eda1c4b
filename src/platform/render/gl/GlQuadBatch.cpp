/*
 * Collects textured quads on the CPU and streams them to GL in one go. Add appends corners and
 * extends or starts a run of quads with the same texture; Flush uploads all vertices, issues one
 * indexed draw per run and empties the batch. Textures are held by pointer, so they must live
 * until Flush. Blending and depth state are the caller's to set.
 */
#include "platform/render/gl/GlQuadBatch.h"

#include "platform/render/gl/GlAccess.h"
#include "platform/render/gl/GlContext.h"
#include "platform/render/gl/GlTexture.h"

namespace {

constexpr const char* kVertexShader = R"(layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";

constexpr const char* kFragmentShader = R"(in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)";

// Records the buffer bound to GL_ARRAY_BUFFER at this moment, so the vertex buffer must be bound
// first.
void Attribute(GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(QuadVertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlQuadBatch::GlQuadBatch()
    : context_(GlContext::Current()),
      program_(kVertexShader, kFragmentShader),
      white_(Image(1, 1, glm::u8vec4(255))) {
    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this index buffer binding, so Flush gets it back by binding vao_.
    // It does not remember GL_ARRAY_BUFFER, which Flush binds itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    Attribute(0, 3, offsetof(QuadVertex, position));
    Attribute(1, 2, offsetof(QuadVertex, uv));
    Attribute(2, 4, offsetof(QuadVertex, color));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch() {
    if (context_ != GlContext::Current()) return;
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

void GlQuadBatch::Add(const std::array<QuadVertex, 4>& corners, const Texture* texture) {
    if (texture == nullptr) texture = &white_;
    vertices_.insert(vertices_.end(), corners.begin(), corners.end());
    // Only the last run can grow, which preserves order: textures A, A, B, A make three runs of 2,
    // 1 and 1 quads.
    if (runs_.empty() || runs_.back().texture != texture) {
        runs_.push_back({texture, 0});
    }
    ++runs_.back().quads;
}

int GlQuadBatch::Flush(const glm::mat4& matrix) {
    if (runs_.empty()) return 0;
    const std::size_t quads = vertices_.size() / 4;
    glBindVertexArray(vao_);
    // Indices follow a fixed pattern, so they are rebuilt only when the batch outgrows them. At
    // least doubling keeps that rare: from capacity 10, 12 quads give 20.
    if (quads > indexCapacity_) {
        indexCapacity_ = std::max(quads, indexCapacity_ * 2);
        std::vector<std::uint32_t> indices;
        indices.reserve(indexCapacity_ * 6);
        for (std::uint32_t q = 0; q < indexCapacity_; ++q) {
            const std::uint32_t v = q * 4;
            // Two triangles share the diagonal from corner 0 to corner 2; quad 1 gets 4, 5, 6 and
            // 4, 6, 7.
            indices.insert(indices.end(), {v, v + 1, v + 2, v, v + 2, v + 3});
        }
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                     indices.data(), GL_DYNAMIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(QuadVertex)), vertices_.data(),
                 GL_STREAM_DRAW);

    program_.Use();
    program_.Set("uMatrix", matrix);
    program_.Set("uTexture", 0);
    std::size_t firstQuad = 0;
    for (const Run& run : runs_) {
        GlAccess::Upload(*run.texture).Bind(0);
        // The last argument is a byte offset into the index buffer: a run starting at quad 3
        // begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, run.quads * 6, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(firstQuad * 6 * sizeof(std::uint32_t)));
        firstQuad += static_cast<std::size_t>(run.quads);
    }
    const int drawCalls = static_cast<int>(runs_.size());
    vertices_.clear();
    runs_.clear();
    glBindVertexArray(0);
    return drawCalls;
}
