/*
 * Builds objects around a Transform, attaches components to them and carries activation down the
 * hierarchy. An object's effective state combines its own flag with its parent's, and each change
 * is passed to the engine component by component, then to the children. Templates own components
 * and children like other objects but stay inactive, so the engine is not told of their
 * components. The static searches look at effectively active objects only, which leaves templates
 * out.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Debug.h"

namespace {
const char* const kBuiltinTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

// A tag counts as known if it is built in or if any loaded scene declares it, so the answer can
// change as scenes come and go.
bool TagKnown(const std::string& tag) {
    for (const char* t : kBuiltinTags)
        if (tag == t) return true;
    for (Scene* s : Engine::Get().loadedScenes())
        if (s->HasTag(tag)) return true;
    return false;
}
}  // namespace

GameObject::GameObject(std::string objectName, Scene& scene, bool isTemplate)
    : name(std::move(objectName)), scene_(&scene), template_(isTemplate) {
    // The Transform is wired in by hand instead of through Attach, so it is the first component
    // and the engine gets no attach call for it.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
    activeInHierarchy_ = !template_;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& objectName) {
    return Engine::Get().activeScene().CreateGameObject(objectName);
}

GameObject* GameObject::CreateChild(const std::string& objectName) {
    // A child is made the same kind as its parent, so a template's subtree holds no live objects.
    GameObject* child = template_ ? scene_->CreateTemplate(objectName) : scene_->CreateGameObject(objectName);
    child->transform().SetParent(transform_, false);
    return child;
}

void GameObject::MarkTemplate() {
    template_ = true;
    for (size_t i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i).gameObject().MarkTemplate();
}

void GameObject::SetTag(const std::string& tag) {
    // An unknown tag is logged and the old tag stays in place.
    if (!TagKnown(tag)) {
        Debug::LogError("Tag: " + tag + " is not defined (object '" + name + "')");
        return;
    }
    tag_ = tag;
}

bool GameObject::CompareTag(const std::string& tag) const {
    return tag_ == tag;
}

void GameObject::SetLayer(int layer) {
    // Layers are bit positions in a 32-bit mask, so only 0 to 31 can be represented.
    if (layer < 0 || layer > 31) {
        Debug::LogError("layer " + std::to_string(layer) + " is outside 0 ... 31 (object '" + name + "')");
        return;
    }
    layer_ = layer;
}

void GameObject::SetLayerRecursively(int layer) {
    SetLayer(layer);
    for (size_t i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i).gameObject().SetLayerRecursively(layer);
}

bool GameObject::activeForSearch() const {
    // A template's activeInHierarchy_ is false, so the answer is worked out from the activeSelf_
    // flags of the object and its ancestors, as if it were live.
    if (!template_) return activeInHierarchy_;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->gameObject().activeSelf_) return false;
    return true;
}

bool GameObject::ParentActiveInHierarchy() const {
    const Transform* p = transform_->parent();
    // A root has no parent to hold it back, so it counts as having an active one.
    return p ? p->gameObject().activeInHierarchy_ : true;
}

// Under an inactive parent only activeSelf_ changes and no component is notified; the flag takes
// effect when the parent becomes active and the refresh reaches this object.
void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    RefreshActiveInHierarchy(ParentActiveInHierarchy());
}

void GameObject::RefreshActiveInHierarchy(bool parentActive) {
    // An object awaiting destruction stays inactive even if its own flag is turned on again.
    const bool now = !template_ && !destroyPending_ && parentActive && activeSelf_;
    // Children depend on this object only through its effective state, so if that is unchanged the
    // whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    // Stored before the callbacks run, so code they call already sees the new state.
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // Index loops: callbacks may add components or children.
    for (size_t i = 0; i < components_.size(); ++i) {
        Component& c = *components_[i];
        if (now)
            engine.ActivateComponent(c);
        else
            engine.DeactivateComponent(c);
    }
    // Reads the member again rather than the local value, because a component callback may have
    // switched this object meanwhile.
    for (size_t i = 0; i < transform_->childCount(); ++i)
        transform_->GetChild(i).gameObject().RefreshActiveInHierarchy(activeInHierarchy_);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    // The owner must be set before the engine is told, since activation can run component code
    // that needs its object.
    c.gameObject_ = this;
    components_.push_back(std::move(component));
    if (!template_) Engine::Get().OnComponentAttached(c);
}

Component* GameObject::AddComponentCopy(const Component& source) {
    auto copy = source.Clone();
    // The raw pointer is taken before ownership moves into the component list; the caller gets a
    // non-owning pointer.
    Component* raw = copy.get();
    Attach(std::move(copy));
    return raw;
}

GameObject* GameObject::Find(const std::string& objectName) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->name == objectName) return o.get();
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}
