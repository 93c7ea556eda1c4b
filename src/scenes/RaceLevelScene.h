#pragma once

#include <string>

class Scene;

// A race level scene (build indices 1 ... 15) from its level file: the track, the cars, the
// race screen, the camera and the race controller wired together.
// A level whose file or car catalogue does not load leaves the scene empty and says why in
// the log and in buildError().
struct RaceLevelScene {
    static void Build(Scene& scene, int level);
    // Why the last race level built could not be, or empty when it was. Every Build sets it.
    static const std::string& buildError();
};
