#pragma once

class Scene;

// A race level scene (build indices 1 ... 15) from its level file: the track, the cars, the
// race screen, the camera and the race controller wired together.
struct RaceLevelScene {
    static void Build(Scene& scene, int level);
};
