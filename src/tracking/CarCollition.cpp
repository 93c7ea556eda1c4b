/*
 * Thins out a car's bumps so that one long clash reaches the race controller once. A new contact
 * counts only if neither `history`, the times bumps were counted, nor `left_`, the times the car
 * came off, has that collider within kRepeatWindow. Ending a contact renews its time in `left_`.
 */
#include "tracking/CarCollition.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/log/Debug.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "vehicle/Car.h"

#include <algorithm>

void CarCollition::Awake() {
    if (!sceneObject().GetComponent<Car>()) sceneObject().AddComponent<Car>();
}

void CarCollition::OnCollisionEnter(Collision& collision) {
    Debug::Log("on col enters");
    Collider* other = collision.collider.get();
    if (!other || !other->sceneObject().CompareTag(Tag::kBadStuff)) return;
    const auto now = static_cast<float>(Time::realTime);
    if (Within(history, *other, now) || Within(left_, *other, now)) return;
    if (GameManager* game = GameManager::inst.get()) game->OnCarCollition();
    history.emplace_back(now, other);
}

void CarCollition::OnCollisionExit(Collision& collision) {
    Collider* other = collision.collider.get();
    if (!other || !other->sceneObject().CompareTag(Tag::kBadStuff)) return;
    const auto now = static_cast<float>(Time::realTime);
    const auto known = std::find_if(left_.begin(), left_.end(), [&](const CollitionRecord& r) { return r.c.get() == other; });
    if (known != left_.end())
        known->colTime = now;
    else
        left_.emplace_back(now, other);
}

bool CarCollition::Within(const std::vector<CollitionRecord>& records, const Collider& other, float now) {
    return std::any_of(records.begin(), records.end(), [&](const CollitionRecord& record) {
        // Counted at 10 s and left at 12 s, a touch at 13.5 s is still held back by `left_` (1.5
        // s), while one at 15 s counts, as exactly 3 s is no longer within the window.
        return record.c.get() == &other && now - record.colTime < kRepeatWindow;
    });
}
