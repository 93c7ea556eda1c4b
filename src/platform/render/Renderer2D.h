#pragma once

#include "platform/render/Quad.h"

#include <vector>

class GlQuadBatch;

// Screen-space layer of the interface: quads in pixels, drawn over the 3D scene in the order
// they were submitted, alpha blended.
class Renderer2D {
public:
    void Draw(const Quad& quad);

private:
    friend class Renderer;

    // Returns the number of draw calls.
    int Flush(GlQuadBatch& batch, int width, int height);

    std::vector<Quad> quads_;
};
