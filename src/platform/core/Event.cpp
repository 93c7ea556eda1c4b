/*
 * Keeps listeners in subscription order and calls them on each raise. Removing one only blanks its
 * callable, since a raise may be walking the list; Invoke erases blanked entries once no raise is
 * running.
 */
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

void Event::Clear() {
    // Erasing is allowed only when no raise is in progress; otherwise the entries are blanked and
    // the running loop skips them.
    if (invoking_ == 0) {
        listeners_.clear();
        return;
    }
    for (auto& l : listeners_) l.call = nullptr;
}

void Event::Invoke() {
    // The count is fixed up front: if the first of 3 listeners subscribes a fourth, the loop still
    // stops after 3.
    const size_t count = listeners_.size();
    ++invoking_;
    for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
        if (!listeners_[i].call) continue;
        if (listeners_[i].bound && !ObjectRegistry::Resolve(listeners_[i].owner)) {
            listeners_[i].call = nullptr;
            continue;
        }
        // A copy: the listener may unsubscribe itself, or subscribe others and so move the list.
        auto call = listeners_[i].call;
        call();
    }
    // A nested raise leaves here, because erasing would shift entries under the outer loop's
    // index.
    if (--invoking_ > 0) return;
    std::erase_if(listeners_, [](const Listener& l) { return !l.call; });
}

size_t Event::listenerCount() const {
    return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(), [](const Listener& l) {
        return l.call && (!l.bound || ObjectRegistry::Resolve(l.owner));
    }));
}
