#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Scene;
class Transform;

// A scene object: a name, a tag, a layer, an active flag, a transform and components.
// Scenes own their objects; everything else refers to them through Ref<SceneObject>.
class SceneObject final : public Object {
public:
    std::string name;

    // Creates an object in the active scene.
    static SceneObject* Create(const std::string& name = "SceneObject");
    // A new child in this object's scene; a child of a template is part of the template.
    SceneObject* CreateChild(const std::string& name);

    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;
    ~SceneObject() override;

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }

    const std::string& tag() const { return tag_; }
    // The tag must be in the tag list of a loaded scene; an unknown tag is reported and not set.
    void SetTag(const std::string& tag);
    bool CompareTag(const std::string& tag) const;

    int layer() const { return layer_; }
    void SetLayer(int layer);
    void SetLayerRecursively(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool value);
    // Templates are never active in the hierarchy and never found.
    bool isTemplate() const { return template_; }
    // Inside a template, activity is judged on the template's own flags.
    bool activeForSearch() const;

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    Component* AddComponentCopy(const Component& source);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (T* t = c->destroyPending() ? nullptr : ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (T* t = c->destroyPending() ? nullptr : ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    static SceneObject* Find(const std::string& name);
    static SceneObject* FindWithTag(const std::string& tag);
    static std::vector<SceneObject*> FindSceneObjectsWithTag(const std::string& tag);

    bool destroyPending() const { return destroyPending_; }

    // Moves on whenever what a search of the loaded scenes could find changes: objects made,
    // moved between scenes or destroyed, activity, tags, components added, enabled or destroyed,
    // scenes loaded. Searches made every frame keep their answer while it stands still.
    static uint64_t searchVersion() { return searchVersion_; }
    static void SearchChanged() { ++searchVersion_; }

private:
    friend class Scene;
    friend class Engine;
    friend class Transform;

    SceneObject(std::string name, Scene& scene, bool isTemplate);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActiveInHierarchy(bool parentActive);
    bool ParentActiveInHierarchy() const;
    void MarkTemplate();

    Scene* scene_;
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool template_ = false;
    bool destroyPending_ = false;
    static inline uint64_t searchVersion_ = 0;
};

#include "platform/core/Transform.h"

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    if (includeInactive || activeForSearch())
        if (T* t = GetComponent<T>()) return t;
    for (size_t i = 0; i < transform_->childCount(); ++i) {
        const SceneObject& child = transform_->GetChild(i).sceneObject();
        if (!includeInactive && !child.activeForSearch()) continue;
        if (T* t = child.GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeForSearch()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (size_t i = 0; i < transform_->childCount(); ++i)
        for (T* t : transform_->GetChild(i).sceneObject().GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->sceneObject().GetComponent<T>()) return c;
    return nullptr;
}
