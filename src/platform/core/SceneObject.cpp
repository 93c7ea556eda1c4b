/*
 * Creates scene objects, gives them tags, layers and components, and works out which are active.
 * An activity change passes through RefreshActiveInHierarchy, which combines the object's own flag
 * with its parent's state, tells the engine about each component, then goes on to the children.
 * Added components join through Attach. The finds read the activity this leaves behind, and
 * changes of tag, activity or components raise the shared search version.
 */
#include "platform/core/SceneObject.h"

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/log/Debug.h"

namespace {
const char* const kBuiltinTags[] = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player",
                                    "GameController"};

bool TagKnown(const std::string& tag) {
    for (const char* t : kBuiltinTags)
        if (tag == t) return true;
    for (Scene* s : Engine::Get().loadedScenes())
        if (s->HasTag(tag)) return true;
    return false;
}
}  // namespace

SceneObject::SceneObject(std::string objectName, Scene& scene, bool isTemplate)
    : name(std::move(objectName)), scene_(&scene), template_(isTemplate) {
    // The transform goes straight into the list instead of through Attach, so it is the first
    // component and the engine gets no attach call for it.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->sceneObject_ = this;
    components_.push_back(std::move(t));
    activeInHierarchy_ = !template_;
}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::Create(const std::string& objectName) {
    return Engine::Get().activeScene().CreateSceneObject(objectName);
}

SceneObject* SceneObject::CreateChild(const std::string& objectName) {
    SceneObject* child = template_ ? scene_->CreateTemplate(objectName) : scene_->CreateSceneObject(objectName);
    // Passing false keeps the local pose the child was made with. Parenting also refreshes
    // activity, so a child made under an inactive parent is turned off here.
    child->transform().SetParent(transform_, false);
    return child;
}

// Only sets flags down the subtree; SetParent refreshes activity afterwards, and that is when
// components are deactivated.
void SceneObject::MarkTemplate() {
    template_ = true;
    for (size_t i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i).sceneObject().MarkTemplate();
}

void SceneObject::SetTag(const std::string& tag) {
    if (!TagKnown(tag)) {
        Debug::LogError("Tag: " + tag + " is not defined (object '" + name + "')");
        return;
    }
    tag_ = tag;
    SearchChanged();
}

bool SceneObject::CompareTag(const std::string& tag) const {
    return tag_ == tag;
}

void SceneObject::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Debug::LogError("layer " + std::to_string(layer) + " is outside 0 ... 31 (object '" + name + "')");
        return;
    }
    layer_ = layer;
}

void SceneObject::SetLayerRecursively(int layer) {
    // An out-of-range layer is reported once for each object in the subtree, and none of them
    // changes.
    SetLayer(layer);
    for (size_t i = 0; i < transform_->childCount(); ++i) transform_->GetChild(i).sceneObject().SetLayerRecursively(layer);
}

bool SceneObject::activeForSearch() const {
    // activeInHierarchy_ is false inside a template, so the objects' own flags are checked up to
    // the root instead.
    if (!template_) return activeInHierarchy_;
    for (const Transform* t = transform_; t; t = t->parent())
        if (!t->sceneObject().activeSelf_) return false;
    return true;
}

bool SceneObject::ParentActiveInHierarchy() const {
    const Transform* p = transform_->parent();
    return p ? p->sceneObject().activeInHierarchy_ : true;
}

void SceneObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    // Under an inactive parent only the flag changes: the result is still inactive, so the refresh
    // returns at once, and the object turns on when its parent does.
    RefreshActiveInHierarchy(ParentActiveInHierarchy());
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = !template_ && !destroyPending_ && parentActive && activeSelf_;
    // Children depend on this object only through this result, so when it is unchanged nothing
    // below needs a visit.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Raised before the callbacks, so a search made inside one does not reuse an answer from
    // before the change.
    SearchChanged();
    Engine& engine = Engine::Get();
    // Over ids taken now: a callback may destroy components or objects at once, or move children
    // away, which would shift an index walk past the next one. What a callback adds or moves in
    // refreshes itself. A callback that destroys this object, or turns it back (refreshing
    // everything below it), leaves the rest of this pass stale.
    const ObjectId self = instanceId();
    // The id is resolved first, so no member is read once this object is gone.
    const auto stale = [&] { return ObjectRegistry::Resolve(self) != this || activeInHierarchy_ != now; };
    std::vector<ObjectId> components;
    components.reserve(components_.size());
    for (const auto& c : components_) components.push_back(c->instanceId());
    std::vector<ObjectId> children;
    children.reserve(transform_->childCount());
    for (size_t i = 0; i < transform_->childCount(); ++i) children.push_back(transform_->GetChild(i).sceneObject().instanceId());
    for (ObjectId id : components) {
        if (stale()) return;
        auto* c = dynamic_cast<Component*>(ObjectRegistry::Resolve(id));
        if (!c) continue;
        if (now)
            engine.ActivateComponent(*c);
        else
            engine.DeactivateComponent(*c);
    }
    for (ObjectId id : children) {
        if (stale()) return;
        auto* child = dynamic_cast<SceneObject*>(ObjectRegistry::Resolve(id));
        if (child && child->transform_->parent() == transform_) child->RefreshActiveInHierarchy(now);
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
    Component& c = *component;
    c.sceneObject_ = this;
    components_.push_back(std::move(component));
    SearchChanged();
    // Comes last, so the engine gets a component that already knows its object and is in its list.
    // Components of a template are not announced.
    if (!template_) Engine::Get().OnComponentAttached(c);
}

Component* SceneObject::AddComponentCopy(const Component& source) {
    auto copy = source.Clone();
    Component* raw = copy.get();
    Attach(std::move(copy));
    return raw;
}

SceneObject* SceneObject::Find(const std::string& objectName) {
    // Objects are tried in creation order within each scene, and the first active match wins when
    // names repeat.
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->name == objectName) return o.get();
    return nullptr;
}

SceneObject* SceneObject::FindWithTag(const std::string& tag) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<SceneObject*> SceneObject::FindSceneObjectsWithTag(const std::string& tag) {
    std::vector<SceneObject*> out;
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy_ && o->tag_ == tag) out.push_back(o.get());
    return out;
}
