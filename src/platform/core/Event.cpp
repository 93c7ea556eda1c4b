#include "platform/core/Event.h"

#include <algorithm>

Event::Token Event::Subscribe(std::function<void()> listener) {
    listeners_.push_back({nextToken_, false, {}, std::move(listener)});
    return nextToken_++;
}

Event::Token Event::Subscribe(const Object& owner, std::function<void()> listener) {
    listeners_.push_back({nextToken_, true, owner.instanceId(), std::move(listener)});
    return nextToken_++;
}

void Event::Unsubscribe(Token token) {
    for (auto& l : listeners_)
        if (l.token == token) l.call = nullptr;
}

void Event::Invoke() {
    // Listeners may subscribe or unsubscribe while the event runs: those added now wait for the next one.
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        if (!listeners_[i].call) continue;
        if (listeners_[i].bound && !ObjectRegistry::Resolve(listeners_[i].owner)) {
            listeners_[i].call = nullptr;
            continue;
        }
        auto call = listeners_[i].call;
        call();
    }
    std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
}

size_t Event::listenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) {
        return l.call && (!l.bound || ObjectRegistry::Resolve(l.owner));
    }));
}
