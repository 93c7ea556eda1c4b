#pragma once

class Scene;

// Builds the start-up scene (build index 0): its SaveManager, the car models of the
// catalogue and the FirstSaveInitializer that hands them to the save file.
struct StartupScene {
    static void Build(Scene& scene);
};
