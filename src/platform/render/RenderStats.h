#pragma once

// Counts for the last frame drawn.
struct RenderStats {
    int drawCalls = 0;
    int materialChanges = 0;
    int triangles = 0;
};
