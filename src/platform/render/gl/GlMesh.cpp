/*
 * Packs a mesh's separate arrays into one vertex buffer and draws it by index. The constructor
 * uploads everything and records the layout in a vertex array, so drawing takes just Bind and then
 * Draw. The context noted at construction tells whether the ids still mean anything.
 */
#include "platform/render/gl/GlMesh.h"

#include "platform/render/Mesh.h"
#include "platform/render/gl/GlContext.h"

#include <vector>

namespace {

struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::vec4 color;
};

// Acts on the bound vertex array and vertex buffer, so both must be bound first. The offset is in
// bytes from the start of a Vertex, passed as a pointer because the GL call demands one.
void Attribute(GLuint index, GLint components, std::size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, components, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

GlMesh::GlMesh(const Mesh& mesh) : context_(GlContext::Current()) {
    const auto& positions = mesh.positions();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        vertices[i].position = positions[i];
        // Normals are required, one for each position. Uvs and colours may be empty; otherwise
        // they need one for each position too.
        vertices[i].normal = mesh.normals()[i];
        vertices[i].uv = mesh.uvs().empty() ? glm::vec2(0.0f) : mesh.uvs()[i];
        vertices[i].color = mesh.colors().empty() ? glm::vec4(1.0f) : mesh.colors()[i];
    }
    indexCount_ = static_cast<GLsizei>(mesh.indices().size());

    glGenVertexArrays(1, &vao_);
    glBindVertexArray(vao_);
    glGenBuffers(1, &vertexBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glGenBuffers(1, &indexBuffer_);
    // The vertex array remembers this binding, so it must be bound already and stay bound until
    // the attributes are set.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices().size() * sizeof(std::uint32_t)),
                 mesh.indices().data(), GL_STATIC_DRAW);
    Attribute(0, 3, offsetof(Vertex, position));
    Attribute(1, 3, offsetof(Vertex, normal));
    Attribute(2, 2, offsetof(Vertex, uv));
    Attribute(3, 4, offsetof(Vertex, color));
    glBindVertexArray(0);
}

GlMesh::~GlMesh() {
    if (stale()) return;
    glDeleteBuffers(1, &indexBuffer_);
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vao_);
}

bool GlMesh::stale() const { return context_ != GlContext::Current(); }

void GlMesh::Bind() const { glBindVertexArray(vao_); }

// Expects Bind to have been called. The null pointer means offset 0 in the bound index buffer.
void GlMesh::Draw() const { glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr); }
