#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

// The scene's sun: parallel light shining along its object's forward axis. The renderer uses
// the first enabled one on an active object; without one only ambient light reaches surfaces.
class Light final : public Behaviour<Light> {
public:
    Color color = Color::white;
    float intensity = 1.0f;
};
