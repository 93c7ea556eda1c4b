#pragma once

// What a tween does when it reaches its end, numbered as level data stores it.
enum class LoopType : int {
    none,
    // Jumps back to the start pose and plays again, for ever.
    loop,
    // Plays backwards to the start, then forwards again, for ever.
    pingPong,
};
