#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

#include <algorithm>

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

Scene::~Scene() = default;

GameObject* Scene::CreateGameObject(const std::string& objectName) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(objectName, *this, false)));
}

GameObject* Scene::CreateTemplate(const std::string& objectName) {
    return Adopt(std::unique_ptr<GameObject>(new GameObject(objectName, *this, true)));
}

void Scene::AddTag(const std::string& tag) {
    tags_.insert(tag);
}

bool Scene::HasTag(const std::string& tag) const {
    return tags_.contains(tag);
}

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> object) {
    object->scene_ = this;
    objects_.push_back(std::move(object));
    return objects_.back().get();
}

std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    return owned;
}
