/*
 * Static front for the physics system: calls look up the engine's PhysicsWorld and pass on to it
 * or to its collision filter, while the tree cache folder goes to TreeCache. No state is kept
 * here. What this layer adds is the range check on layer numbers and the choice of whether a ray
 * query sees triggers.
 */
#include "platform/physics/Physics.h"

#include "platform/core/Engine.h"
#include "platform/log/Debug.h"
#include "platform/physics/CollisionFilter.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/backend/TreeCache.h"

namespace {
PhysicsWorld& World() { return Engine::Get().GetSystem<PhysicsWorld>(); }

// The filter indexes a 32-entry array and shifts by the layer number without checking, so both
// numbers must be tested before they reach it.
bool ValidLayers(int a, int b, const char* operation) {
    if (a >= 0 && a < 32 && b >= 0 && b < 32) return true;
    Debug::LogError(std::string(operation) + ": layers " + std::to_string(a) + " and " + std::to_string(b) +
                    " must both be within 0 ... 31");
    return false;
}
}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }

void Physics::SetTreeCacheFolder(const std::string& folder) { TreeCache::SetFolder(folder); }

void Physics::SetGravity(const Vector3& value) { World().SetGravity(value); }

bool Physics::queriesHitTriggers() { return World().queriesHitTriggers(); }

void Physics::SetQueriesHitTriggers(bool value) { World().SetQueriesHitTriggers(value); }

// A layer out of range logs an error and leaves the matrix unchanged.
void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (ValidLayers(layer1, layer2, "IgnoreLayerCollision")) World().filter().IgnoreLayers(layer1, layer2, ignore);
}

// Also false for a layer out of range, after logging the error; the && keeps such a number from
// reaching the filter.
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return ValidLayers(layer1, layer2, "GetIgnoreLayerCollision") && World().filter().LayersIgnored(layer1, layer2);
}

void Physics::IgnoreCollision(const Collider& collider1, const Collider& collider2, bool ignore) {
    World().filter().IgnorePair(collider1, collider2, ignore);
}

bool Physics::GetIgnoreCollision(const Collider& collider1, const Collider& collider2) {
    return World().filter().PairIgnored(collider1, collider2);
}

// The null last argument asks only whether something was hit; triggers follow the global setting.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask) {
    PhysicsWorld& world = World();
    return world.Raycast(origin, direction, maxDistance, layerMask, world.queriesHitTriggers(), nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      RaycastHit& hit, TriggerQuery triggers) {
    PhysicsWorld& world = World();
    // An explicit choice wins over the global setting: HitTriggers includes triggers even when the
    // global setting is off, and a value other than these two leaves them out.
    const bool hitTriggers = triggers == TriggerQuery::UseGlobalSetting ? world.queriesHitTriggers()
                                                                             : triggers == TriggerQuery::HitTriggers;
    return world.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, &hit);
}

// Only reorders the arguments; triggers stays at its default, the global setting.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(origin, direction, maxDistance, layerMask, hit);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction, float maxDistance,
                                            int layerMask, TriggerQuery triggers) {
    PhysicsWorld& world = World();
    const bool hitTriggers = triggers == TriggerQuery::UseGlobalSetting ? world.queriesHitTriggers()
                                                                         : triggers == TriggerQuery::HitTriggers;
    return world.RaycastAll(origin, direction, maxDistance, layerMask, hitTriggers);
}
