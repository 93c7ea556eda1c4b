/*
 * Turns layer names into layer indices.
 */
#include "platform/core/LayerMask.h"

std::array<std::string, 32>& LayerMask::names() {
    static std::array<std::string, 32> n = {"Default", "", "Unqueried", "", "", "UI"};
    return n;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Slots past the listed ones are empty strings, which an empty name would match.
    if (name.empty()) return -1;
    const auto& n = names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}
