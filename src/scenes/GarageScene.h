#pragma once

class Scene;

// Scene 16, the garage.
struct GarageScene {
    static void Build(Scene& scene);
};
