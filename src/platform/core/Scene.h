#pragma once

#include "platform/core/DependencyContainer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class SceneObject;
class Installer;

// One loaded scene: the objects it owns in creation order, its tag list and its container.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    SceneObject* CreateSceneObject(const std::string& name = "SceneObject");
    // A template is built like any object but never runs or is found; clones of it do.
    SceneObject* CreateTemplate(const std::string& name);

    void AddTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;

    std::vector<SceneObject*> GetRootSceneObjects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

    DependencyContainer& container() { return container_; }

private:
    friend class Engine;
    friend class SceneObject;

    SceneObject* Adopt(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Release(SceneObject& object);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::set<std::string> tags_;
    DependencyContainer container_;
};
