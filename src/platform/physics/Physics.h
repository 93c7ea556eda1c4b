#pragma once

#include "platform/core/Math.h"
#include "platform/physics/TriggerQuery.h"
#include "platform/physics/RaycastHit.h"

#include <limits>
#include <string>
#include <vector>

class Collider;

// Global physics settings and queries, on the world of the loaded scenes.
struct Physics {
    // Objects on this layer are skipped by ray queries that name no layers.
    static constexpr int kUnqueriedLayer = 2;
    static constexpr int kDefaultRaycastLayers = ~(1 << kUnqueriedLayer);
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Where triangle meshes' search trees are kept between runs; empty (the start-up state) keeps
    // none. Any thread; read whenever a mesh collider builds its shape.
    static void SetTreeCacheFolder(const std::string& folder);

    static Vector3 gravity();
    static void SetGravity(const Vector3& value);

    // Whether ray queries report trigger colliders (on by default).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Layer pairs that pass through each other; read at every step.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    static void IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore = true);
    static bool GetIgnoreCollision(const Collider& collider1, const Collider& collider2);

    // First collider along the ray on the masked layers, as of the last physics step.
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                        RaycastHit& hit, TriggerQuery triggers = TriggerQuery::UseGlobalSetting);
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = kDefaultRaycastLayers);
    // Every collider along the ray, closest first.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = kInfinity, int layerMask = kDefaultRaycastLayers,
                                              TriggerQuery triggers = TriggerQuery::UseGlobalSetting);
};
