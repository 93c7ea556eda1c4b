/*
 * Turns layer names into indices and bit masks, using a name table shared by the whole program.
 */
#pragma once

#include <array>
#include <string>

// The 32 physics layers and their names.
struct LayerMask {
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, const std::string& name);
    // With the initial names, "Default" is layer 0 and "UI" layer 5, giving 1 | 32 = 33.
    template <class... Names>
    static int GetMask(const Names&... names) {
        int mask = 0;
        ((mask |= MaskOf(NameToLayer(names))), ...);
        return mask;
    }
    static constexpr int kEverything = ~0;

private:
    // An unknown name arrives as -1 and adds no bit.
    static int MaskOf(int layer) { return layer >= 0 ? (1 << layer) : 0; }
    static std::array<std::string, 32>& names();
};
