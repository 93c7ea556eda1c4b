#pragma once

class Scene;

// Scene 17: reads the save and loads the level it names.
struct LevelLoaderScene {
    static void Build(Scene& scene);
};
