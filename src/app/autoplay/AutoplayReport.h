#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

// What an autoplay run saw: for every level played, each car's finish time in arrival order
// (or how far it had got), the player's own figures, and the save's money and level around
// the race.
struct AutoplayReport {
    struct Car {
        std::string name;
        bool player = false;
        bool finished = false;
        float time = 0.0f;      // game seconds from the start of the race to the line
        float distance = 0.0f;  // metres along the route reached
        int checkpoint = 0;     // checkpoints crossed
    };

    struct Save {
        int32_t money = 0;
        int32_t lvlIndex = 0;
        int32_t lvlCount = 0;
    };

    // The player's car as the race set it up: the saved upgrades and paint at work.
    struct CarAtStart {
        std::string name;
        float torque = 0.0f;          // full torque over all wheels
        float topSpeed = 0.0f;        // km/h
        float wheelStiffness = 0.0f;  // sideways friction stiffness of the wheels
        float paint[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    };

    // One thing bought in the garage after a level.
    struct Purchase {
        std::string what;  // "torque", "top speed", "handling" or "car"
        std::string car;
        int32_t price = 0;
    };

    // What the player's car did in one race.
    struct Player {
        int coins = 0;       // coins picked up on the track
        int respawns = 0;    // times put back on the track
        int heartsLost = 0;  // on levels that count hearts
        int nitro = 0;       // power-ups fired
        int rocket = 0;
        int shield = 0;
    };

    struct Level {
        int scene = 0;
        CarAtStart carAtStart;
        // Bought in the garage this level led to.
        std::vector<Purchase> purchases;
        float routeLength = 0.0f;
        int checkpoints = 0;
        // Finished cars in arrival order, then the rest, furthest first.
        std::vector<Car> cars;
        Player player;
        Save before;
        Save after;
        bool reachedGarage = false;
        // The race was lost and raced again; the next entry is the new attempt.
        bool lost = false;
    };

    int levelsWanted = 1;
    // The last level was played to its place screen rather than to the garage.
    bool untilPlaceScreen = false;
    // ... or to its level-done screen.
    bool untilLevelDone = false;
    std::vector<Level> levels;
    // Levels won; lost attempts are in `levels` too, marked.
    int LevelsPlayed() const;
    // Every level wanted was played to the garage (the last one to its place screen when asked).
    bool done = false;
    // Why the run stopped short; empty while it goes on or once it is done.
    std::string stopped;

    // A results table per level, then the save before the first race and after the last.
    static void PrintRaces(const AutoplayReport& report, std::ostream& out);
    // The races, then how far the autoplay got.
    static void Print(const AutoplayReport& report, std::ostream& out);
    // One JSON array, one object per race (lost attempts included), `seed` the run's: every
    // car's place and finish time or how far it got, the player's figures, the player's car as
    // the race set it up, what the garage after it sold, and the save before the race and when its
    // garage opened ("after", null for a lost race); the layout is in README.md.
    static std::string ResultsJson(const AutoplayReport& report, uint64_t seed);
    // ResultsJson into `path` (--results-json); false, said on stderr, when it cannot be written.
    static bool WriteResultsJson(const AutoplayReport& report, uint64_t seed, const std::string& path);
};
