/*
 * Bit flags naming the locked axes of movement and rotation, with constexpr operators to combine,
 * intersect and invert them without casts at the call site.
 */
#pragma once

#include <cstdint>

// Axes a rigid body may not move along or turn about, in world space.
enum class FrozenAxes : uint32_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    // The group masks are 14 for position and 112 for rotation, which together make 126.
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr FrozenAxes operator|(FrozenAxes a, FrozenAxes b) {
    return static_cast<FrozenAxes>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr FrozenAxes operator&(FrozenAxes a, FrozenAxes b) {
    return static_cast<FrozenAxes>(static_cast<uint32_t>(a) & static_cast<uint32_t>(b));
}
// Masked to the six defined bits, so ~FreezePosition is 112 and compares equal to FreezeRotation.
constexpr FrozenAxes operator~(FrozenAxes a) {
    return static_cast<FrozenAxes>(~static_cast<uint32_t>(a) & static_cast<uint32_t>(FrozenAxes::FreezeAll));
}
// One shared bit is enough; with None on either side the result is false.
constexpr bool HasAny(FrozenAxes set, FrozenAxes flags) {
    return (set & flags) != FrozenAxes::None;
}
