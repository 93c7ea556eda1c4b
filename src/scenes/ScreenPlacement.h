#pragma once

#include "platform/core/Math.h"

// Where one widget of a screen sits, in reference pixels of the 1080 x 1920 portrait screen:
// its name, its anchor (also its pivot), its distance from that point (x right, y up) and its
// size. A screen's table of these is what its builder places and what its checks read.
struct Placement {
    const char* name;
    Vector2 anchor;
    Vector2 offset;
    Vector2 size;
    // A label's largest letters; best fit shrinks them to the box.
    int textSize = 0;
};

// The same place under another name, for a second widget that takes it.
constexpr Placement Renamed(const Placement& at, const char* name) {
    return {name, at.anchor, at.offset, at.size, at.textSize};
}

// Anchors by the corner, edge or centre of the parent they name.
namespace Anchor {
inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTopCentre{0.5f, 1.0f};
inline constexpr Vector2 kBottomCentre{0.5f, 0.0f};
inline constexpr Vector2 kLeftMiddle{0.0f, 0.5f};
inline constexpr Vector2 kRightMiddle{1.0f, 0.5f};
inline constexpr Vector2 kTopLeft{0.0f, 1.0f};
inline constexpr Vector2 kTopRight{1.0f, 1.0f};
inline constexpr Vector2 kBottomLeft{0.0f, 0.0f};
inline constexpr Vector2 kBottomRight{1.0f, 0.0f};
}  // namespace Anchor
