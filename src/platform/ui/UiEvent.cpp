/*
 * Calls click listeners in the order they were added; copies keep only the component-bound ones,
 * which RemapReferences can then repoint.
 */
#include "platform/ui/UiEvent.h"

UiEvent::UiEvent(const UiEvent& other) { *this = other; }

UiEvent& UiEvent::operator=(const UiEvent& other) {
    if (this == &other) return *this;
    listeners_.clear();
    for (const Listener& l : other.listeners_)
        if (l.bound) listeners_.push_back(l);
    return *this;
}

void UiEvent::AddListener(std::function<void()> call) { listeners_.push_back({{}, false, {}, std::move(call)}); }

void UiEvent::Invoke() {
    // Walks a copy because a listener may add or remove listeners, which would invalidate
    // iterators into listeners_.
    const std::vector<Listener> now = listeners_;
    for (const Listener& l : now) {
        if (!l.bound) {
            l.call();
        } else if (Component* target = l.target.get()) {
            l.method(*target);
        }
    }
}

void UiEvent::RemapReferences(const CloneMap& map) {
    for (Listener& l : listeners_) map.Remap(l.target);
}
