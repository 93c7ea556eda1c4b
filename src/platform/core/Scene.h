#pragma once

#include "platform/core/DiContainer.h"

#include <memory>
#include <set>
#include <string>
#include <vector>

class GameObject;
class MonoInstaller;

// One loaded scene: the objects it owns in creation order, its tag list and its container.
class Scene {
public:
    Scene(int buildIndex, std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    const std::string& name() const { return name_; }

    GameObject* CreateGameObject(const std::string& name = "GameObject");
    // A template is built like any object but never runs or is found; clones of it do.
    GameObject* CreateTemplate(const std::string& name);

    void AddTag(const std::string& tag);
    bool HasTag(const std::string& tag) const;

    std::vector<GameObject*> GetRootGameObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    DiContainer& container() { return container_; }

private:
    friend class Engine;
    friend class GameObject;

    GameObject* Adopt(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> Release(GameObject& object);

    int buildIndex_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::set<std::string> tags_;
    DiContainer container_;
};
