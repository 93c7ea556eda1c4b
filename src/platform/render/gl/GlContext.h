#pragma once

#include <cstdint>

// Tells GL objects which context is current. Meshes and textures outlive devices (tests and
// tools make several in a row), so each GL object remembers the context it was made in and is
// neither drawn nor deleted once that context has gone.
class GlContext {
public:
    // 0 while no device is alive.
    static std::uint64_t Current();
    static void Started();
    static void Ended();
};
