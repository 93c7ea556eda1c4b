/*
 * Looks through active objects in the loaded scenes for a component by its demangled runtime class
 * name, skipping components already marked for destruction.
 */
#include "platform/core/Find.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {
// The demangler returns a malloc'd buffer, hence std::free as deleter; if it fails, the mangled
// name is used. Namespaces are part of the result.
std::string ClassName(const Component& component) {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(typeid(component).name());
}
}  // namespace

Component* FindComponentByTypeName(const std::string& typeName) {
    for (Scene* s : Engine::Get().loadedScenes())
        for (const auto& o : s->objects())
            if (o->activeInHierarchy())
                for (const auto& c : o->components())
                    if (!c->destroyPending() && ClassName(*c) == typeName) return c.get();
    return nullptr;
}
