#pragma once

#include <string>

// The tags, object names and physics layers the race logic finds track objects by.
struct TrackTags {
    static constexpr const char* kGround = "Ground";
    static constexpr const char* kBorder = "Border";
    static constexpr const char* kRespawnPoint = "RespawnPoint";
    static constexpr const char* kTrap = "Trap";
    static constexpr const char* kObstacle = "Obstacle";
    static constexpr const char* kBadStuff = "badstuff";

    static constexpr const char* kRoute = "Route";
    static constexpr const char* kCheckpointsHolder = "CheckpointsHolder";
    static constexpr const char* kFinish = "Finish";
    static constexpr const char* kCameraMoveTo = "moveTo";
    static constexpr const char* kCameraLookAt = "lookAt";
    static constexpr const char* kPlayerStart = "PlayerStart";
    static constexpr const char* kShopPoint = "ShopPoint";
    static constexpr const char* kInstantFail = "InstantFail";
    static constexpr const char* kCoin = "Coin";

    // The moving trap bodies, and the fixed frames and obstacles around them: after a trap hit
    // the player's car stops colliding with both for a while.
    static constexpr int kTrapLayer = 13;
    static constexpr int kObstacleLayer = 14;

    static std::string BotStart(std::size_t index) { return "BotStart" + std::to_string(index); }
    // The tag of car number `car`'s own checkpoint marker.
    static std::string CheckpointMarker(std::size_t car) { return "Check" + std::to_string(car); }
};
