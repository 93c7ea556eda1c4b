/*
 * Owns scene objects through unique_ptr, so pointers handed out stay valid while the list grows.
 * Creation and transfers into a scene go through Adopt, and Release gives ownership back; both
 * report the change so searches can notice it.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

#include <algorithm>

Scene::Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}

// Defined here because destroying the list needs the full SceneObject type, which the header only
// declares.
Scene::~Scene() = default;

SceneObject* Scene::CreateSceneObject(const std::string& objectName) {
    return Adopt(std::unique_ptr<SceneObject>(new SceneObject(objectName, *this, false)));
}

SceneObject* Scene::CreateTemplate(const std::string& objectName) {
    return Adopt(std::unique_ptr<SceneObject>(new SceneObject(objectName, *this, true)));
}

void Scene::AddTag(const std::string& tag) {
    tags_.insert(tag);
}

bool Scene::HasTag(const std::string& tag) const {
    return tags_.contains(tag);
}

std::vector<SceneObject*> Scene::GetRootSceneObjects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent()) roots.push_back(o.get());
    return roots;
}

SceneObject* Scene::Adopt(std::unique_ptr<SceneObject> object) {
    // Points the object at its new owner; Release leaves the old pointer in place.
    object->scene_ = this;
    objects_.push_back(std::move(object));
    SceneObject::SearchChanged();
    return objects_.back().get();
}

std::unique_ptr<SceneObject> Scene::Release(SceneObject& object) {
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& o) { return o.get() == &object; });
    // An object this scene does not own yields null and changes nothing. Otherwise the caller must
    // keep the result, or the object is destroyed.
    if (it == objects_.end()) return nullptr;
    auto owned = std::move(*it);
    objects_.erase(it);
    SceneObject::SearchChanged();
    return owned;
}
