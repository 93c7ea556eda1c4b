#pragma once

#include <functional>
#include <string>

class SceneObject;
class Scene;

// Named templates the game loads by name, as from an app's resources. A builder makes the
// template in the scene that asks for it; later loads in that scene reuse it.
struct Templates {
    using Builder = std::function<SceneObject*(Scene&)>;
    static void Register(const std::string& name, Builder builder);
    // Null, with the name logged, when nothing is registered under it.
    static SceneObject* Load(const std::string& name);
    static void Clear();
};
