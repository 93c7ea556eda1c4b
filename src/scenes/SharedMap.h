#pragma once

class SceneObject;
class Scene;

// "Map_v1": the scenery every race level shares, far around the track: hills and trees on
// the horizon. Registered as a named template; each level brings it in through its Level.
struct SharedMap {
    static constexpr const char* kName = "Map_v1";
    static void Register();
    static SceneObject* Build(Scene& scene);
};
