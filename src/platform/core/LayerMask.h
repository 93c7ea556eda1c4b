#pragma once

#include <array>
#include <string>

// The 32 physics layers and their names.
struct LayerMask {
    static int NameToLayer(const std::string& name);
    static constexpr int kEverything = ~0;

private:
    static std::array<std::string, 32>& names();
};
