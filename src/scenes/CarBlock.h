#pragma once

#include "platform/render/Mesh.h"

#include <glm/glm.hpp>

#include <array>
#include <memory>

// One block of a low-poly car body: a box whose top face may be narrower, shorter, shifted
// along the car and tilted, so bonnets slope and screens rake. Car space: x right, y up,
// z forward, metres.
struct CarBlock {
    enum class Face { Front, Rear, Right, Left, Top };

    float width = 1.0f;
    float topWidth = 1.0f;
    float bottom = 0.0f;
    // Heights of the top face at its front and rear edges.
    float topAtFront = 1.0f;
    float topAtRear = 1.0f;
    // Where the bottom face and the top face begin and end along the car.
    float front = 0.5f;
    float rear = -0.5f;
    float topFront = 0.5f;
    float topRear = -0.5f;

    // A plain box from bottom to top, rear to front.
    static CarBlock Box(float width, float bottom, float top, float rear, float front);

    // Bottom left-rear, right-rear, right-front, left-front, then the top in the same order.
    std::array<glm::vec3, 8> Corners() const;
    // Flat-shaded, closed.
    std::shared_ptr<Mesh> Build() const;
    // A pane lying just outside one face: the part of it between u0 and u1 across the face
    // (left to right seen from outside) and v0 and v1 up it, as shares of the face.
    std::shared_ptr<Mesh> Pane(Face face, float u0, float u1, float v0, float v1) const;
};
