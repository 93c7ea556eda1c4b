#pragma once

#include <string>

// `racer --offscreen --capture-car-images DIR`: films every car model of the catalogue alone,
// from the front three-quarters, on a transparent background, and writes DIR/<id>.png for each
// shop id and unique car: the pictures shipped in assets/CarImages. Needs the render system.
struct CarImageCapture {
    // The size of a written picture; each is drawn at twice this and scaled down, for smooth edges.
    static constexpr int kWidth = 600;
    static constexpr int kHeight = 390;
    static constexpr int kSceneIndex = 9001;

    // Exit code: 0 when every picture was written, 1 otherwise (each fault printed by name).
    static int Run(const std::string& folder);
};
