#pragma once

#include "platform/core/Object.h"

#include <string>
#include <typeindex>
#include <unordered_map>

// A scene's dependency container: installers bind one instance per type; components
// declaring `Construct(...)` receive the bound instances before any Start runs.
class DependencyContainer {
public:
    template <class T>
    void Bind(T* instance) {
        // The key is the static type T: an instance bound as a base class is found only by asking
        // for that base. Binding again replaces the earlier instance.
        bindings_[std::type_index(typeid(T))] = Ref<Object>(static_cast<Object*>(instance));
    }

    // A type this scene has none of on purpose: its consumers receive null, and nobody is told.
    template <class T>
    void BindNone() {
        bindings_[std::type_index(typeid(T))] = Ref<Object>();
    }

    template <class T>
    T* Resolve() const {
        auto it = bindings_.find(std::type_index(typeid(T)));
        if (it == bindings_.end()) {
            ReportMissing(typeid(T).name());
            return nullptr;
        }
        return dynamic_cast<T*>(it->second.get());
    }

    void Clear() { bindings_.clear(); }

private:
    static void ReportMissing(const char* typeName);
    std::unordered_map<std::type_index, Ref<Object>> bindings_;
};

namespace di_detail {
// Left undefined, so a `Construct` parameter that is neither a pointer nor a Ref does not compile.
template <class Arg>
struct Resolver;
template <class U>
struct Resolver<U*> {
    static U* Get(const DependencyContainer& c) { return c.template Resolve<U>(); }
};
template <class U>
struct Resolver<Ref<U>> {
    static Ref<U> Get(const DependencyContainer& c) { return Ref<U>(c.template Resolve<U>()); }
};

template <class T, class = void>
struct HasConstruct : std::false_type {};
template <class T>
struct HasConstruct<T, std::void_t<decltype(&T::Construct)>> : std::true_type {};

// Decay reduces a `const Ref<U>&` parameter to `Ref<U>`, which Resolver can match.
template <class T, class... Args>
void CallConstruct(T& self, const DependencyContainer& c, void (T::*fn)(Args...)) {
    (self.*fn)(Resolver<std::decay_t<Args>>::Get(c)...);
}
}  // namespace di_detail
