#pragma once

#include "scenes/level/RoadSide.h"
#include "scenes/level/RoutePlace.h"
#include "scenes/level/RouteSpline.h"
#include "scenes/level/TrapData.h"

#include "platform/core/Math.h"

#include <string>
#include <vector>

// One race level as read from assets/levels/level_NN.json. Every RoutePlace carries its
// resolved world pose, and `coins` holds the coins of all rows.
struct LevelData {
    // A stretch of road without a wall on one or both sides, where a car can fall off.
    struct OpenEdge {
        float from = 0.0f;
        float to = 0.0f;
        RoadSide side = RoadSide::Both;
    };

    struct Finish {
        RoutePlace line;                // the trigger volume across the road
        float depth = 4.0f;             // of the volume, along the route
        std::vector<RoutePlace> slots;  // parking slots in the order they are handed out
        RoutePlace moveTo;              // where the camera flies when the player finishes
        RoutePlace lookAt;              // what it looks at meanwhile
    };

    // A static box: a "badstuff" obstacle or an instant-fail volume.
    struct Box {
        RoutePlace place;
        Vector3 size{1.0f, 1.0f, 1.0f};
    };

    // Evenly spaced coins along the route, drifting linearly from `offset` to `toOffset`.
    struct CoinRow {
        float from = 0.0f;
        int count = 0;
        float spacing = 3.0f;
        float offset = 0.0f;
        float toOffset = 0.0f;
        float height = 1.0f;
    };

    struct Vent {
        RoutePlace place;
        float speed = 0.0f;  // degrees per second about the vent's own z axis
    };

    // Arrow signs in chase order along the route, pointing the way the road turns.
    struct ArrowRow {
        float from = 0.0f;
        int count = 0;
        float spacing = 4.0f;
        float offset = 0.0f;
        float height = 1.0f;
        RoadSide pointing = RoadSide::Right;  // Left or Right
        Color normal;
        Color hilighted;
        std::vector<RoutePlace> arrows;  // resolved by the loader
    };

    std::string source;  // the file it was read from, for messages
    int level = 0;       // also the scene's build index
    int moneyForLevel = 100;
    bool hasCoins = false;
    bool hasHearts = false;

    RouteSpline route;
    float roadWidth = 12.0f;
    float roadThickness = 1.0f;
    float wallHeight = 1.0f;
    float wallThickness = 0.5f;
    std::vector<OpenEdge> openEdges;

    std::vector<RoutePlace> checkpoints;  // in the order cars must pass them
    std::vector<RoutePlace> respawns;
    Finish finish;
    RoutePlace playerStart;
    std::vector<RoutePlace> botStarts;
    RoutePlace shopPoint;

    std::vector<TrapData> traps;
    std::vector<CoinRow> coinRows;
    std::vector<RoutePlace> coins;
    std::vector<Box> badstuff;
    std::vector<Box> instantFail;
    std::vector<Vent> vents;
    std::vector<ArrowRow> arrowRows;
};
