#pragma once

#include "platform/core/Object.h"

#include <cstdint>
#include <functional>
#include <vector>

// A notification without arguments. Listeners run in subscription order; one bound to an
// object is skipped and dropped once that object is destroyed, so static events can outlive scenes.
class Event {
public:
    using Token = uint64_t;

    Token Subscribe(std::function<void()> listener);
    Token Subscribe(const Object& owner, std::function<void()> listener);
    void Unsubscribe(Token token);
    void Invoke();
    size_t listenerCount() const;
    void Clear() { listeners_.clear(); }

private:
    struct Listener {
        Token token;
        bool bound;
        ObjectId owner;
        std::function<void()> call;
    };
    std::vector<Listener> listeners_;
    Token nextToken_ = 1;
};
