#pragma once

// How hard the bots race, from the save's level count: every bot of a race gets the same top
// speed and torque, rising with the levels played up to their caps.
class BotDifficulty {
public:
    // lvlCount / 15 + 1, from 1 up to 5.
    static float Factor(int lvlCount);
    // 150 times the factor, from 150 up to 300.
    static float TopSpeed(float factor);
    // 4500 times the factor, from 4500 up to 10000.
    static float Torque(float factor);
    // The factor whose top speed, before its cap, is `topSpeed`.
    static float FactorFor(float topSpeed);
};
