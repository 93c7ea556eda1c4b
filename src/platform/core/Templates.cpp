/*
 * Keeps a registry from name to builder, along with the object that builder last made. Load runs
 * the builder on the first request in the active scene, then hands back the same object while that
 * scene stays active.
 */
#include "platform/core/Templates.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/log/Debug.h"

#include <map>

namespace {
struct Entry {
    Templates::Builder builder;
    Ref<SceneObject> built;  // empty again once its scene is gone
};

std::map<std::string, Entry>& Registry() {
    static std::map<std::string, Entry> registry;
    return registry;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
    // Registering a name again also drops its cached object, so the next Load uses the new
    // builder.
    Registry()[name] = {std::move(builder), {}};
}

SceneObject* Templates::Load(const std::string& name) {
    auto it = Registry().find(name);
    if (it == Registry().end()) {
        Debug::LogError("no template named '" + name + "' among the game's resources");
        return nullptr;
    }
    Entry& entry = it->second;
    // An object built for another scene does not count, so a load after a scene change builds
    // afresh.
    if (!entry.built || &entry.built->scene() != &Engine::Get().activeScene())
        entry.built = entry.builder(Engine::Get().activeScene());
    return entry.built.get();
}

void Templates::Clear() {
    Registry().clear();
}
