#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

// Counts the money rewards shown during this run of the app; the race outcome offers a unique
// car on every other one. Lives across scene changes: the first counter made keeps the count
// and the copies later scenes bring along remove themselves.
class GotMoneyCounter final : public Behaviour<GotMoneyCounter> {
public:
    static inline Ref<GotMoneyCounter> instance;
    int count = 0;
    // Which unique car the race outcome offers next.
    int currentCarCount = 0;

    void Awake() override;
    void AddToCount() { ++count; }
    bool IsOdd() const { return count % 2 != 0; }
};
