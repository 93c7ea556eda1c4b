#pragma once

#include "platform/core/Component.h"

#include <string>
#include <vector>

class Collider;

struct CollitionRecord {
    CollitionRecord(float time, Ref<Collider> collider) : colTime(time), c(std::move(collider)) {}
    float colTime;
    Ref<Collider> c;
};

// On a car: gives it the Car marker the finish line looks for, carries its id, and hands every
// bump into a "badstuff" object to the race controller, which keeps the player's hearts.
class CarCollition : public Behaviour<CarCollition> {
public:
    std::vector<CollitionRecord> history;
    std::string id;

    // One clash rubs along an obstacle for a while: a collider counts again only this much
    // real time after it last counted, and after the car last came off it, whatever the time
    // scale. A car pinned against a crate touches it on and off, and that is one clash.
    static constexpr float kRepeatWindow = 3.0f;

    void Awake() override;
    void OnCollisionEnter(Collision& collision) override;
    void OnCollisionExit(Collision& collision) override;

private:
    static bool Within(const std::vector<CollitionRecord>& records, const Collider& other, float now);

    // The last time the car came off each obstacle it touched.
    std::vector<CollitionRecord> left_;
};
