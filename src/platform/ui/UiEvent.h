#pragma once

#include "platform/core/CloneMap.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>
#include <type_traits>
#include <vector>

// What a button calls when it is clicked. A listener bound to a component's method is part of
// the element: a clone of the element calls the clone's component where the template pointed
// inside itself. A free function listener is not copied to clones, since what it captured
// belongs to the original.
class UiEvent {
public:
    UiEvent() = default;
    UiEvent(const UiEvent& other);
    UiEvent& operator=(const UiEvent& other);

    void AddListener(std::function<void()> call);
    template <class T>
        requires std::is_base_of_v<Component, T>
    void AddListener(T& target, void (T::*method)()) {
        listeners_.push_back({Ref<Component>(&target), true, [method](Component& c) { (static_cast<T&>(c).*method)(); }, {}});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    // Listeners added while it runs wait for the next call; ones bound to destroyed components are skipped.
    void Invoke();
    size_t listenerCount() const { return listeners_.size(); }

    void RemapReferences(const CloneMap& map);

private:
    struct Listener {
        Ref<Component> target;
        bool bound = false;
        std::function<void(Component&)> method;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
};
