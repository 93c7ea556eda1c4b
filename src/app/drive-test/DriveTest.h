#pragma once

#include "platform/core/Math.h"
#include "race/GameConstants.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

// The drive-through of one level: a car from the bot template at each bot start, all tuned to
// one top speed as a race tunes its bots, driving the level under their AI until each has
// crossed the finish, fallen off or stopped getting anywhere, or the time limit has passed.
// Nothing puts a car back on the road, so every car that does not finish counts as stuck.
struct DriveTest {
    static constexpr int kSceneIndex = 101;
    static constexpr float kTimeLimit = 180.0f;     // game seconds
    static constexpr float kStuckSeconds = 20.0f;   // game seconds without getting anywhere
    static constexpr float kDefaultTopSpeed = 150.0f;
    // Real seconds a run may take before the time limit ends it, with a little to spare.
    static constexpr double kRealSecondsLimit = kTimeLimit / kRaceTimeScale + 5.0;

    struct Car {
        std::string model;
        bool finished = false;
        bool stuck = false;
        std::string why;        // for a stuck car
        float time = 0.0f;      // game seconds from the start to the finish line
        float distance = 0.0f;  // metres along the route reached
        Vector3 position;
    };

    struct Report {
        int level = 0;
        float topSpeed = kDefaultTopSpeed;
        float routeLength = 0.0f;
        float finishAt = 0.0f;  // metres along the route
        float elapsed = 0.0f;   // game seconds driven
        bool done = false;
        std::string error;      // the level could not be loaded or built
        std::vector<Car> cars;

        bool AllFinished() const;
        bool AnyStuck() const;
    };

    // Registers the drive-through of `level` as scene kSceneIndex. The report fills in while it
    // runs and is done once every car has finished or is stuck, or the time limit has passed;
    // the game is then asked to quit when `quitWhenDone`.
    static std::shared_ptr<Report> Register(int level, float topSpeed, bool quitWhenDone);
    // Loads it and runs it headless to the end, with the randomness seeded as `seed` seeds it.
    static Report Run(int level, float topSpeed, uint64_t seed = 0, float frameTime = 1.0f / 60.0f);
    // One line per car: its finish time, or "stuck" and where; for a run cut short, where each
    // car still driving has got to.
    static void Print(const Report& report, std::ostream& out);
};
