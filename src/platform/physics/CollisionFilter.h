#pragma once

#include "platform/core/Object.h"

#include <array>
#include <cstdint>
#include <unordered_set>

class Collider;

// Which colliders may touch: the 32 x 32 layer matrix and single ignored pairs. Read at every
// step, with each collider's object layer as it is at that moment.
class CollisionFilter {
public:
    void IgnoreLayers(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const { return (ignored_[static_cast<size_t>(a)] >> b) & 1u; }
    // Layers that objects on `layer` collide with.
    uint32_t CollidingLayers(int layer) const { return ~ignored_[static_cast<size_t>(layer)]; }

    void IgnorePair(const Collider& a, const Collider& b, bool ignore);
    bool PairIgnored(const Collider& a, const Collider& b) const;
    void Forget(const Collider& c);

    bool Allows(const Collider& a, const Collider& b) const;

private:
    struct PairHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& p) const { return p.first * 0x9E3779B97F4A7C15ull ^ p.second; }
    };
    static uint64_t Key(ObjectId id) { return (static_cast<uint64_t>(id.index) << 32) | id.generation; }
    static std::pair<uint64_t, uint64_t> PairKey(const Collider& a, const Collider& b);

    std::array<uint32_t, 32> ignored_{};
    std::unordered_set<std::pair<uint64_t, uint64_t>, PairHash> pairs_;
};
