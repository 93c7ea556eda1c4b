#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <typeinfo>
#include <vector>

class Component;

// Component lookups by type run every frame for every element of the interface and every car,
// and dynamic_cast compares type names on each call. The answer only depends on the
// component's concrete type, so it is worked out once per concrete type and remembered: each
// concrete type gets a small slot number, and each looked-for type keeps, per slot, the offset
// that dynamic_cast found (or that the type is not one).
namespace ComponentTypes {

// The slot of a concrete component type; slots start at 1.
uint32_t SlotOf(const std::type_info& type);

inline constexpr std::ptrdiff_t kUnknown = std::numeric_limits<std::ptrdiff_t>::min();
inline constexpr std::ptrdiff_t kNotA = std::numeric_limits<std::ptrdiff_t>::max();

template <class T>
std::vector<std::ptrdiff_t>& Offsets() {
    static std::vector<std::ptrdiff_t> offsets;
    return offsets;
}

}  // namespace ComponentTypes

// dynamic_cast<T*>(component) with the answer remembered per concrete type.
template <class T>
T* ComponentCast(Component* component);
