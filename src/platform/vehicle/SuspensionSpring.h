#pragma once

// Spring (newtons per metre of compression) and damper (newtons per metre per second).
struct SuspensionSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
};
