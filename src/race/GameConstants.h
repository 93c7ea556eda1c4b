#pragma once

#include "shared/SceneIndex.h"

#include <cstddef>
#include <string>

// The numbers and names that several subsystems share: the scene list (its own header, which
// the save reads too), the physics layers, the object tags and names and the race's time scale.

// The race scene, the garage and the race screen run the game at this time scale.
constexpr float kRaceTimeScale = 1.5f;

namespace PhysicsLayer {
// The bots' layer; the layers up to kPlayer stay kept for bots (a development aid spreads them
// over kFirstBot, kFirstBot + 1, ... in spawn order).
constexpr int kFirstBot = 7;
constexpr int kPlayer = 12;
// The moving trap bodies, and the fixed frames and obstacles around them: after a trap hit
// the player's car stops colliding with both for a while.
constexpr int kTrap = 13;
constexpr int kObstacle = 14;
// The shield: passes through bots and traps, then a short layer that behaves like kPlayer.
constexpr int kShield = 16;
constexpr int kShieldLeaving = 17;
// A best run's ghost: its wheels ride the road and nothing else (its body meets nothing at all).
constexpr int kGhost = 18;
}  // namespace PhysicsLayer

namespace Tag {
constexpr const char* kPlayer = "Player";
constexpr const char* kBot = "Bot";
constexpr const char* kRaceManager = "RaceManager";
constexpr const char* kFinish = "Finish";
constexpr const char* kGround = "Ground";
constexpr const char* kBorder = "Border";
constexpr const char* kRespawnPoint = "RespawnPoint";
constexpr const char* kTrap = "Trap";
constexpr const char* kObstacle = "Obstacle";
constexpr const char* kBadStuff = "badstuff";
constexpr const char* kRocket = "Rocket";
// The tag of car number `car`'s own checkpoint marker.
inline std::string CheckpointMarker(std::size_t car) { return "Check" + std::to_string(car); }
}  // namespace Tag

// Names the race finds track objects by.
namespace ObjectName {
constexpr const char* kRaceManager = "RaceManager";
constexpr const char* kRoute = "Route";
constexpr const char* kCheckpointsHolder = "CheckpointsHolder";
constexpr const char* kFinish = "Finish";
constexpr const char* kCameraMoveTo = "moveTo";
constexpr const char* kCameraLookAt = "lookAt";
constexpr const char* kPlayerStart = "PlayerStart";
constexpr const char* kShopPoint = "ShopPoint";
constexpr const char* kInstantFail = "InstantFail";
constexpr const char* kCoin = "Coin";
inline std::string BotStart(std::size_t index) { return "BotStart" + std::to_string(index); }
}  // namespace ObjectName
