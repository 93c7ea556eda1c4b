#pragma once

// How a rigid body's contacts are found.
enum class ContactDetection {
    // At each step's positions only: a body that moves further than about half its height in one
    // step can end up on the far side of a thin surface.
    Discrete,
    // As Discrete, and a fall is cut short at the first surface under the body's centre of mass,
    // so a car dropped onto the road at falling speed lands on it rather than sinking through.
    Continuous,
};
