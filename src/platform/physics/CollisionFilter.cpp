/*
 * Decides whether two colliders may touch by checking the ignored layers first and then the set of
 * ignored pairs. Both kinds of rule are symmetric: a layer rule is written into both rows, and a
 * pair is stored under a key that does not depend on argument order.
 */
#include "platform/physics/CollisionFilter.h"

#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

#include <algorithm>

void CollisionFilter::IgnoreLayers(int a, int b, bool ignore) {
    const uint32_t bitA = 1u << a;
    const uint32_t bitB = 1u << b;
    auto& rowA = ignored_[static_cast<size_t>(a)];
    auto& rowB = ignored_[static_cast<size_t>(b)];
    // Layers 3 and 5 set bit 5 in row 3 and bit 3 in row 5, so either order reads the same.
    rowA = ignore ? (rowA | bitB) : (rowA & ~bitB);
    rowB = ignore ? (rowB | bitA) : (rowB & ~bitA);
}

std::pair<uint64_t, uint64_t> CollisionFilter::PairKey(const Collider& a, const Collider& b) {
    const uint64_t ka = Key(a.instanceId());
    const uint64_t kb = Key(b.instanceId());
    return {std::min(ka, kb), std::max(ka, kb)};
}

void CollisionFilter::IgnorePair(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        pairs_.insert(PairKey(a, b));
    else
        pairs_.erase(PairKey(a, b));
}

bool CollisionFilter::PairIgnored(const Collider& a, const Collider& b) const {
    return !pairs_.empty() && pairs_.contains(PairKey(a, b));
}

// Drops pairs naming this collider on either side.
void CollisionFilter::Forget(const Collider& c) {
    if (pairs_.empty()) return;
    const uint64_t k = Key(c.instanceId());
    std::erase_if(pairs_, [k](const auto& p) { return p.first == k || p.second == k; });
}

bool CollisionFilter::Allows(const Collider& a, const Collider& b) const {
    return !LayersIgnored(a.sceneObject().layer(), b.sceneObject().layer()) && !PairIgnored(a, b);
}
