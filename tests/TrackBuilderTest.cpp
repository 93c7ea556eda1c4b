/*
 * Builds a track from a small level text and compares what stands in the scene with the parsed
 * level. The fixture parses the text, registers a scene whose builder fills the track, and loads
 * it, so the level supplies the expected places and the track the built objects. Objects are then
 * looked up by the names, tags and child order that race code depends on. Road, walls and terrain
 * are probed with rays, which skip trigger volumes.
 */
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"
#include "scenes/track/BuiltTrack.h"
#include "scenes/track/TrackBuilder.h"
#include "scenes/track/TrackScenery.h"
#include "track/Coin.h"
#include "support/EngineTest.h"

#include "platform/core/Find.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Collider.h"
#include "platform/render/Light.h"
#include "platform/vehicle/WaypointCircuit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace {

// Straight along +x, so the road's right is -z; walled but for the right side of 120 ... 160 m.
constexpr const char* kLevel = R"({
    "level": 4, "moneyForLevel": 100, "hasCoins": true, "hasHearts": true,
    "route": [[0, 0, 0], [50, 0, 0], [100, 0, 0], [150, 0, 0], [200, 0, 0]],
    "road": {"width": 12, "thickness": 1, "wallHeight": 1.2, "wallThickness": 0.5,
             "openEdges": [{"from": 120, "to": 160, "side": "right"}]},
    "checkpoints": [60, 140],
    "respawns": [30, 100],
    "finish": {"at": 170, "slots": [{"at": 180, "offset": -3}, {"at": 180, "offset": 3}],
               "moveTo": {"at": 195, "offset": -10, "height": 6}, "lookAt": {"at": 180}},
    "playerStart": {"at": 10},
    "botStarts": [{"at": 18, "offset": -3}, {"at": 18, "offset": 3}],
    "shopPoint": {"at": 15, "offset": 4, "height": 1.5},
    "traps": [{"kind": "barrier", "at": 80, "offset": -5.5, "height": 1, "size": [10, 0.6, 0.6],
               "secondsTillNextExecute": 1.5},
              {"kind": "hammer", "at": 110, "height": 6, "size": [3, 3, 3], "secondsTillNextExecute": 3,
               "length": 5}],
    "coinRows": [{"from": 40, "count": 3, "spacing": 5}],
    "badstuff": [{"at": 50, "offset": 3, "height": 0.75, "size": [1.5, 1.5, 1.5]}],
    "instantFail": [{"at": 140, "offset": 13, "height": -5, "size": [8, 4, 30]}],
    "vents": [{"at": 90, "offset": 10, "height": 4, "speed": 240}],
    "arrowRows": [{"from": 60, "count": 3, "offset": 6.3, "height": 2, "pointing": "left",
                   "normal": [1, 1, 1, 1], "hilighted": [1, 0.5, 0, 1]}]
})";

class TrackBuilderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const LevelLoadResult loaded = LevelLoader::Parse(kLevel, "levels/track.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests can rely on a
        // parsed level.
        ASSERT_TRUE(loaded.level) << loaded.error;
        level = *loaded.level;
        // Registering builds nothing yet. The builder runs inside LoadSceneNow, so level must be
        // filled before that call, and track is empty until it returns.
        Engine::Get().RegisterScene(4, "Track", [this](Scene& scene) { track = BuildTrack(scene, level); });
        Engine::Get().LoadSceneNow(4);
    }

    // The first collider a ray meets, ignoring trigger volumes.
    static std::optional<RaycastHit> Solid(const Vector3& from, const Vector3& direction, float distance) {
        // The switch is global, so it is turned on again whether or not the ray hits. It is set to
        // true rather than to its earlier value, so a caller finds triggers enabled afterwards.
        Physics::SetQueriesHitTriggers(false);
        RaycastHit hit;
        std::optional<RaycastHit> found;
        if (Physics::Raycast(from, direction, hit, distance)) found = hit;
        Physics::SetQueriesHitTriggers(true);
        return found;
    }

    static void ExpectAt(const SceneObject& object, const RoutePlace& place) {
        EXPECT_LT(Vector3::Distance(object.transform().position(), place.position), 1e-3f) << object.name;
        EXPECT_LT(Quaternion::Angle(object.transform().rotation(), place.rotation), 0.1f) << object.name;
    }

    LevelData level;
    BuiltTrack track;
};

TEST_F(TrackBuilderTest, RaceObjectsStandWhereTheLevelSaysUnderTheNamesAndTagsTheRaceFindsThemBy) {
    ASSERT_TRUE(track.circuit);
    // The route runs from 0 to 200 m and ends there; a closed circuit would lead the cars back to
    // the start.
    EXPECT_FALSE(track.circuit->closed);
    EXPECT_EQ(track.circuit->points(), level.route.points());
    EXPECT_EQ(SceneObject::Find(ObjectName::kRoute), &track.circuit->sceneObject());

    ASSERT_EQ(SceneObject::Find(ObjectName::kCheckpointsHolder), track.checkpointsHolder.get());
    const Transform& holder = track.checkpointsHolder->transform();
    ASSERT_EQ(holder.childCount(), 2u);
    // Children are matched by index, so the holder must keep the level's order: 60 m first, then
    // 140 m.
    for (std::size_t i = 0; i < 2; ++i) ExpectAt(holder.GetChild(i).sceneObject(), level.checkpoints[i]);

    ASSERT_EQ(track.respawnPoints.size(), 2u);
    EXPECT_EQ(SceneObject::FindSceneObjectsWithTag(Tag::kRespawnPoint).size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        ExpectAt(*track.respawnPoints[i], level.respawns[i]);
        const auto* volume = track.respawnPoints[i]->GetComponent<BoxCollider>();
        ASSERT_NE(volume, nullptr);
        EXPECT_TRUE(volume->isTrigger());
        // At least the road's 12 m, so a car cannot stay on the road and pass beside the volume.
        EXPECT_GE(volume->size().x, level.roadWidth) << "across the whole road";
    }

    ASSERT_EQ(SceneObject::Find(ObjectName::kFinish), track.finish.get());
    ExpectAt(*track.finish, level.finish.line);
    EXPECT_TRUE(track.finish->GetComponent<BoxCollider>()->isTrigger());
    ASSERT_EQ(track.finishSlots.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(&track.finish->transform().GetChild(i).sceneObject(), track.finishSlots[i].get()) << "hand-out order";
        ExpectAt(*track.finishSlots[i], level.finish.slots[i]);
    }
    ExpectAt(*SceneObject::Find(ObjectName::kCameraMoveTo), level.finish.moveTo);
    ExpectAt(*SceneObject::Find(ObjectName::kCameraLookAt), level.finish.lookAt);

    ExpectAt(*SceneObject::Find(ObjectName::kPlayerStart), level.playerStart);
    ASSERT_EQ(track.botStarts.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(track.botStarts[i]->name, ObjectName::BotStart(i));
        ExpectAt(*track.botStarts[i], level.botStarts[i]);
    }
    ExpectAt(*SceneObject::Find(ObjectName::kShopPoint), level.shopPoint);

    // Car numbers 0 (the player) to 2 (the second bot).
    const Scene& scene = SceneManager::GetActiveScene();
    // There is a tag for each car, the player and the two entries in botStarts, which makes three;
    // Check3 would belong to a car this level does not have.
    for (const char* tag : {"Check0", "Check1", "Check2"}) EXPECT_TRUE(scene.HasTag(tag)) << tag;
    EXPECT_FALSE(scene.HasTag("Check3"));
}

TEST_F(TrackBuilderTest, HazardsCoinsAndSceneryCarryWhatTheirComponentsAndTheRespawnRelyOn) {
    ASSERT_EQ(track.traps.size(), 2u);
    for (const Ref<SceneObject>& trap : track.traps) {
        EXPECT_TRUE(trap->CompareTag(Tag::kTrap)) << trap->name;
        EXPECT_EQ(trap->layer(), PhysicsLayer::kTrap);
        const auto* body = trap->GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr) << trap->name;
        // A kinematic body is moved by its transform and not by forces, so a car that hits the
        // trap does not push it away.
        EXPECT_TRUE(body->isKinematic());
        // Searched among the children too, since the collider may sit on a part below the object
        // that carries the body.
        EXPECT_NE(trap->GetComponentInChildren<BoxCollider>(), nullptr);
        EXPECT_EQ(trap->transform().localRotation(), Quaternion::identity) << "rests where its motion starts";
    }
    const std::vector<SceneObject*> frames = SceneObject::FindSceneObjectsWithTag(Tag::kObstacle);
    ASSERT_FALSE(frames.empty());
    for (const SceneObject* frame : frames) {
        EXPECT_EQ(frame->layer(), PhysicsLayer::kObstacle);
        // A collider placed under the trap's body would be attached to it and swing along; no
        // attached body means the frame stands on its own.
        EXPECT_EQ(frame->GetComponent<BoxCollider>()->attachedRigidbody(), nullptr) << "fixed, not moved with the trap";
    }

    const std::vector<SceneObject*> badstuff = SceneObject::FindSceneObjectsWithTag(Tag::kBadStuff);
    ASSERT_EQ(badstuff.size(), 1u);
    EXPECT_FALSE(badstuff[0]->GetComponent<BoxCollider>()->isTrigger()) << "a car bumps into it";
    const SceneObject* fail = SceneObject::Find(ObjectName::kInstantFail);
    ASSERT_NE(fail, nullptr);
    // A trigger, in contrast to the solid badstuff above: a falling car passes into it instead of
    // landing on it.
    EXPECT_TRUE(fail->GetComponent<BoxCollider>()->isTrigger());

    ASSERT_EQ(track.coins.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(track.coins[i]->name, ObjectName::kCoin);
        // The single coin row starts at 40 m with a spacing of 5, so the three places are 40, 45
        // and 50 m, in that order.
        ExpectAt(*track.coins[i], level.coins[i]);
        EXPECT_NE(track.coins[i]->GetComponent<Coin>(), nullptr);
        EXPECT_EQ(track.coins[i]->GetComponent<Collider>(), nullptr) << "picked up by distance, not by physics";
    }
    ASSERT_EQ(track.vents.size(), 1u);
    ASSERT_EQ(track.arrowRows.size(), 1u);
    EXPECT_EQ(track.arrowRows[0]->transform().childCount(), 3u) << "the arrows, in chase order";
    EXPECT_NE(FindComponent<Light>(), nullptr);
}

TEST_F(TrackBuilderTest, CarsDriveOnTheRoadAreHeldByWallsExceptOnOpenEdgesAndLandOnTheTerrainBelow) {
    const auto road = Solid({100, 5, 2}, Vector3(0, -1, 0), 10.0f);
    ASSERT_TRUE(road);
    EXPECT_TRUE(road->collider->sceneObject().CompareTag(Tag::kGround));
    EXPECT_NEAR(road->point.y, 0.0f, 1e-3f);

    // Across the road at bumper height, to the right (-z) and the left.
    const auto wallAt = [](float x, float side) {
        // Side 1 looks right, toward -z, and -1 looks left. The result is the z of the hit, or
        // nothing when the ray misses or meets something that is not tagged as a border.
        const auto hit = Solid({x, 0.6f, 0}, Vector3(0, 0, -side), 20.0f);
        return hit && hit->collider->sceneObject().CompareTag(Tag::kBorder) ? std::optional<float>(hit->point.z)
                                                                                 : std::nullopt;
    };
    ASSERT_TRUE(wallAt(60, 1));
    // The 12 m road is centred on the route, so its edges and the inner wall faces lie at z = -6
    // and 6.
    EXPECT_NEAR(*wallAt(60, 1), -6.0f, 1e-3f) << "the wall's inner face at the road's edge";
    EXPECT_NEAR(*wallAt(60, -1), 6.0f, 1e-3f);
    // 140 m lies inside the opening from 120 to 160 m, which is on the right side; the left wall
    // must run on there.
    EXPECT_FALSE(wallAt(140, 1)) << "an open edge";
    EXPECT_TRUE(wallAt(140, -1));

    // Off the open edge a car falls far enough to count as fallen from every checkpoint.
    const auto below = Solid({140, -2, -10}, Vector3(0, -1, 0), 200.0f);
    ASSERT_TRUE(below);
    EXPECT_FALSE(below->collider->sceneObject().CompareTag(Tag::kGround));
    EXPECT_LT(below->point.y, -50.0f);
    EXPECT_NEAR(below->point.y, -TrackScenery::kTerrainDrop, 1e-3f);
}

TEST_F(TrackBuilderTest, BarrierBoomLiesAcrossTheRoadAndItsTiltLiftsIt) {
    Transform& boom = track.traps[0]->transform();
    const TrapData& barrier = level.traps[0];
    // The boom's origin is its hinge, and its length runs along its own x axis, so this point is
    // the free end.
    const Vector3 tip = boom.TransformPoint({barrier.size.x, 0, 0});
    // With offset -5.5 and length 10 the hinge is at z = 5.5 on the left, and the tip reaches z =
    // -4.5, most of the way across the road.
    EXPECT_NEAR(tip.z, -(barrier.place.offset + barrier.size.x), 1e-3f) << "reaching right from its hinge";
    EXPECT_NEAR(tip.y, barrier.place.height, 1e-3f);

    boom.SetLocalRotation(Quaternion::Euler(0, 0, 45));  // the open half of its motion
    const Vector3 raised = boom.TransformPoint({barrier.size.x, 0, 0});
    // The sine of 45 degrees is the square root of one half, so the tip rises from 1 to about 1 +
    // 7.07 = 8.07. A tilt the wrong way would push it below the road instead.
    EXPECT_NEAR(raised.y, barrier.place.height + barrier.size.x * std::sqrt(0.5f), 1e-3f);
}

}  // namespace
