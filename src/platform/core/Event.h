#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

// A notification without arguments. Listeners run in subscription order; one bound to an
// object is skipped and dropped once that object is destroyed, so static events can outlive scenes.
// Listeners may subscribe, unsubscribe, clear or raise the event again while it runs: those
// added wait for the next raise, those removed are not called again.
class Event {
public:
    using Token = uint64_t;

    Token Subscribe(std::function<void()> listener);
    Token Subscribe(const Object& owner, std::function<void()> listener);
    void Unsubscribe(Token token);
    void Invoke();
    size_t listenerCount() const;
    void Clear();

private:
    struct Listener {
        Token token;
        bool bound;
        ObjectId owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    Token nextToken_ = 1;
    // Raises in progress: the list is only compacted when the outermost one ends.
    int invoking_ = 0;
};
