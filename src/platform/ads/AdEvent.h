#pragma once

#include <functional>
#include <utility>
#include <vector>

// An advert's event: listeners in subscription order, each called with the event's arguments.
template <class... Args>
class AdEvent {
public:
    void Subscribe(std::function<void(Args...)> listener) { listeners_.push_back(std::move(listener)); }
    void Invoke(Args... args) const {
        // A listener may subscribe more, or clear this event by destroying its advert.
        const auto listeners = listeners_;
        for (const auto& listener : listeners) listener(args...);
    }
    void Clear() { listeners_.clear(); }

private:
    std::vector<std::function<void(Args...)>> listeners_;
};
