/*
 * Builds small scenes, runs them for a set number of frames and checks where bodies came to rest,
 * which contact callbacks arrived and what rays hit. The fixture's helpers make static boxes and
 * dynamic balls and advance the engine, and ContactRecorder components count the callbacks on the
 * objects they are added to. Changes to transforms, layers or filters are made between steps, and
 * the checks that depend on them come after at least one more step. Expected positions follow from
 * the shapes' sizes, with a small margin for how the solver settles.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "support/EngineTest.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

// Counts the contact callbacks its object receives, so that a test can look at them after the
// steps are over.
class ContactRecorder : public Behaviour<ContactRecorder> {
public:
    int triggerEnters = 0;
    int triggerExits = 0;
    int collisionEnters = 0;
    int collisionExits = 0;
    // Kept by value so that the test can read the contact once the callback has returned.
    Collision lastEnter;
    // Lets a test act from inside the callback, for instance destroy objects or take its time;
    // left empty, entries are just counted.
    std::function<void(Collider&)> onTriggerEnter;

    void OnTriggerEnter(Collider& other) override {
        ++triggerEnters;
        // The hook runs after the count, since it may destroy the very object this component sits
        // on.
        if (onTriggerEnter) onTriggerEnter(other);
    }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
    void OnCollisionEnter(Collision& c) override {
        ++collisionEnters;
        lastEnter = c;
    }
    void OnCollisionExit(Collision&) override { ++collisionExits; }
};

class PhysicsTest : public EngineTest {
protected:
    // Fifty frames of this length make one second of game time.
    static constexpr float kStep = 0.02f;

    static void Steps(int count) { RunFrames(count, kStep); }

    // Without a Rigidbody the box is static until a test adds one. The position is its centre, so
    // a floor 1 high at y -0.5 has its top at 0.
    static SceneObject* Box(const char* name, const Vector3& at, const Vector3& size, int layer = 0) {
        SceneObject* go = SceneObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<BoxCollider>()->SetSize(size);
        return go;
    }
    // A dynamic ball of radius 0.5: at rest on a surface at y 0, its centre is at 0.5, the height
    // many tests look for.
    static SceneObject* Ball(const char* name, const Vector3& at, int layer = 0) {
        SceneObject* go = SceneObject::Create(name);
        go->transform().SetPosition(at);
        go->SetLayer(layer);
        go->AddComponent<SphereCollider>()->SetRadius(0.5f);
        go->AddComponent<Rigidbody>();
        return go;
    }
};

TEST_F(PhysicsTest, TriggerEntryFiresOnceForABodyRestingInside) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    SceneObject* ball = Ball("Ball", {0, 3, 0});
    auto* ballLog = ball->AddComponent<ContactRecorder>();

    Steps(250);  // falls in, settles and goes to sleep inside

    EXPECT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    EXPECT_EQ(zoneLog->triggerEnters, 1);
    EXPECT_EQ(ballLog->triggerEnters, 1);
    EXPECT_EQ(zoneLog->triggerExits + ballLog->triggerExits, 0);
    EXPECT_EQ(ballLog->collisionEnters, 1) << "the floor, never the trigger";

    // The zone reaches from -2 to 2 in x, so this puts the body well outside, and both sides must
    // hear of the exit.
    ball->GetComponent<Rigidbody>()->SetPosition({10, 3, 0});
    Steps(2);
    EXPECT_EQ(zoneLog->triggerExits, 1);
    EXPECT_EQ(ballLog->triggerExits, 1);
}

TEST_F(PhysicsTest, StaticTriggerMovedOntoASleepingBodyNoticesIt) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    auto* log = ball->AddComponent<ContactRecorder>();
    SceneObject* marker = Box("Marker", {10, 1, 0}, {2, 2, 2});
    marker->GetComponent<BoxCollider>()->SetIsTrigger(true);
    Steps(150);
    // The body has to be asleep first, or the test would not show that a trigger's move alone is
    // enough to find the pair.
    ASSERT_TRUE(ball->GetComponent<Rigidbody>()->IsSleeping());
    ASSERT_EQ(log->triggerEnters, 0);

    // The trigger now spans y 0 to 2 around the resting ball, which itself has not moved.
    marker->transform().SetPosition({0, 1, 0});
    Steps(1);
    EXPECT_EQ(log->triggerEnters, 1);
    marker->transform().SetPosition({-10, 1, 0});
    Steps(1);
    EXPECT_EQ(log->triggerExits, 1);
}

TEST_F(PhysicsTest, StaticColliderFollowsItsObjectThroughTurnsMovesAndScaling) {
    SceneObject* box = Box("Box", {0, 0, 10}, {2, 2, 2});
    auto distanceAhead = [] {
        // The step carries the changed transform into the physics world before the ray is cast.
        Steps(1);
        RaycastHit hit;
        return Physics::Raycast({0, 0, 0}, Vector3::forward, 100.0f, Physics::kDefaultRaycastLayers, hit) ? hit.distance
                                                                                                           : -1.0f;
    };
    // The box is 2 deep and centred at z 10, so its near face is at 9.
    EXPECT_NEAR(distanceAhead(), 9.0f, 1e-3f);
    box->transform().SetEulerAngles({0, 45, 0});
    // Turned by 45 degrees, the 2 by 2 square points a corner at the ray. Half its diagonal is
    // about 1.414, so the hit comes at 8.586.
    EXPECT_NEAR(distanceAhead(), 10.0f - std::sqrt(2.0f), 1e-3f) << "turned onto its edge";
    box->transform().SetPosition({0, 0, 20});
    EXPECT_NEAR(distanceAhead(), 20.0f - std::sqrt(2.0f), 1e-3f) << "moved";
    box->transform().SetLocalScale({3, 3, 3});
    // The scale triples that half diagonal to about 4.243, which puts the hit at 15.757.
    EXPECT_NEAR(distanceAhead(), 20.0f - 3.0f * std::sqrt(2.0f), 1e-3f) << "grown";
}

// The two ways to switch a contact off, by the layers of the objects or for two given colliders;
// the same test runs with each.
enum class IgnoreBy { LayerPair, ColliderPair };

class PhysicsIgnoreTest : public PhysicsTest, public testing::WithParamInterface<IgnoreBy> {};

TEST_P(PhysicsIgnoreTest, IgnoredPairsPassThroughAndCollideAgainWhenSwitchedBack) {
    // The floors' tops are at 0 and -20, so the ball rests at 0.5 or -19.5. The lower floor is on
    // layer 0, which keeps it solid when layers 8 and 9 ignore each other.
    SceneObject* upper = Box("Upper", {0, -0.5f, 0}, {20, 1, 20}, 8);
    Box("Lower", {0, -20.5f, 0}, {20, 1, 20}, 0);
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0}, 9);
    auto ignore = [&](bool on) {
        if (GetParam() == IgnoreBy::LayerPair)
            Physics::IgnoreLayerCollision(8, 9, on);
        else
            Physics::IgnoreCollision(*upper->GetComponent<BoxCollider>(), *ball->GetComponent<SphereCollider>(), on);
    };
    Steps(50);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "resting on the upper floor";

    ignore(true);  // while touching: the next step lets go
    Steps(150);
    EXPECT_NEAR(ball->transform().position().y, -19.5f, 0.05f) << "fell through onto the lower floor";

    ignore(false);
    // Lifted back above the upper floor only after the filter is off, so the ball meets it afresh
    // from above.
    ball->GetComponent<Rigidbody>()->SetPosition({0, 3, 0});
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "stopped by the upper floor again";
}

INSTANTIATE_TEST_SUITE_P(Filters, PhysicsIgnoreTest, testing::Values(IgnoreBy::LayerPair, IgnoreBy::ColliderPair));

TEST_F(PhysicsTest, LayerChangeTakesEffectAtTheNextStep) {
    // The pair is ignored from the start, yet the ball on layer 0 rests on the floor until it is
    // moved to layer 12.
    Physics::IgnoreLayerCollision(12, 13, true);
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20}, 13);
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0}, 0);
    Steps(20);
    ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
    ball->SetLayer(12);
    Steps(40);
    // The floor fills y -1 to 0, so a centre below -1 has gone through it and not merely sunk in.
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

TEST_F(PhysicsTest, RaysSkipTriggersWhenSwitchedOffAndNeverHitWhatTheyStartIn) {
    SceneObject* zone = Box("Zone", {0, 0, 5}, {2, 2, 2});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    SceneObject* wall = Box("Wall", {0, 0, 10}, {4, 4, 1});
    Box("Far", {0, 0, 15}, {4, 4, 1});
    Box("Hidden", {0, 0, 20}, {4, 4, 1}, 2);
    Steps(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, 100.0f, Physics::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider.get(), zone->GetComponent<BoxCollider>());
    // The zone is 2 deep around z 5, so its near face is at 4. Triggers count as hits until the
    // switch below is turned off.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-3f);

    Physics::SetQueriesHitTriggers(false);
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, Vector3::forward, 100.0f, Physics::kDefaultRaycastLayers, hit));
    EXPECT_EQ(hit.collider.get(), wall->GetComponent<BoxCollider>());
    // With the zone skipped the wall is next: centre 10 less half its depth of 1 gives 9.5.
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);
    EXPECT_EQ(hit.transform.get(), &wall->transform());

    // The origin is the wall's centre, so the first hit has to be the box behind it.
    ASSERT_TRUE(Physics::Raycast({0, 0, 10}, Vector3::forward, hit)) << "starts inside the wall";
    EXPECT_EQ(hit.collider->sceneObject().name, "Far");
    // From z 16 the box at 15 is behind the ray and only the one on layer 2 lies ahead.
    EXPECT_FALSE(Physics::Raycast({0, 0, 16}, Vector3::forward)) << "the unqueried layer is outside the default mask";
    // The mask has one bit for each layer, so 1 << 2 asks for layer 2 alone. Its near face at 19.5
    // is 3.5 away, well within 10.
    EXPECT_TRUE(Physics::Raycast({0, 0, 16}, Vector3::forward, 10.0f, 1 << 2));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, Vector3::forward, 9.0f)) << "the wall is past the ray's end";
}

TEST_F(PhysicsTest, FrozenHorizontalAxesHoldAFallingBodyUnderASidewaysImpulse) {
    SceneObject* ball = Ball("Ball", {1, 10, 2});
    auto* rb = ball->GetComponent<Rigidbody>();
    // Only sideways movement is frozen; falling and turning stay free, and both are checked below.
    rb->SetConstraints(FrozenAxes::FreezePositionX | FrozenAxes::FreezePositionZ);
    Steps(5);
    rb->AddForce({50, 0, -30}, ForceUnit::Impulse);
    rb->AddTorque({0, 5, 0}, ForceUnit::Impulse);
    Steps(60);

    const Vector3 p = ball->transform().position();
    EXPECT_FLOAT_EQ(p.x, 1.0f);
    EXPECT_FLOAT_EQ(p.z, 2.0f);
    EXPECT_LT(p.y, 5.0f);
    EXPECT_GT(rb->angularVelocity().magnitude(), 1.0f) << "rotation stays free";

    rb->SetConstraints(FrozenAxes::None);
    // The same push along x now has to move the body, which shows that the constraint and not a
    // lost impulse held it before.
    rb->AddForce({50, 0, 0}, ForceUnit::Impulse);
    Steps(5);
    EXPECT_GT(ball->transform().position().x, 1.5f);
}

TEST_F(PhysicsTest, KinematicBodyIsNotMovedByAHitButPushesWhatItMovesInto) {
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    SceneObject* block = Box("Block", {0, 1, 0}, {2, 2, 2});
    auto* blockBody = block->AddComponent<Rigidbody>();
    blockBody->SetIsKinematic(true);
    SceneObject* ball = Ball("Ball", {-5, 1, 0});
    // Heavy and fast, so that a block which gave way at all would show it in the exact comparison
    // below.
    ball->GetComponent<Rigidbody>()->SetMass(50.0f);
    ball->GetComponent<Rigidbody>()->SetVelocity({20, 0, 0});
    Steps(30);
    EXPECT_EQ(block->transform().position(), Vector3(0, 1, 0));
    // The block's left face is at x -1 and the ball's radius is 0.5, so they touch at -1.5; the
    // bound leaves 0.1 of play.
    EXPECT_LT(ball->transform().position().x, -1.4f) << "bounced off or stopped at the block";

    SceneObject* crate = Box("Crate", {4, 0.5f, 0}, {1, 1, 1});
    crate->AddComponent<Rigidbody>();
    Steps(20);
    for (int i = 0; i < 50; ++i) {
        // Small moves with a step after each let the block meet the crate gradually. 0.1 in 0.02 s
        // is 5 units a second, and fifty moves bring it to x 5.
        block->transform().SetPosition(block->transform().position() + Vector3(0.1f, 0, 0));
        Steps(1);
    }
    EXPECT_NEAR(block->transform().position().x, 5.0f, 1e-4f);
    // The block's right face ends at x 6 and the crate is half a unit from centre to side, so a
    // pushed crate is near 6.5; one left behind stays near 4.
    EXPECT_GT(crate->transform().position().x, 5.9f) << "pushed ahead of the block";
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheAncestorBodyAndReportToBothObjects) {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* car = SceneObject::Create("Car");
    car->transform().SetPosition({0, 3, 0});
    auto* rb = car->AddComponent<Rigidbody>();
    rb->SetMass(10.0f);
    auto* rootLog = car->AddComponent<ContactRecorder>();
    SceneObject* hull = car->CreateChild("Hull");
    // The hull is 1 high and raised by 0.5, so its underside is level with the car's origin and
    // the car rests at y 0.
    hull->transform().SetLocalPosition({0, 0.5f, 0});
    hull->AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    auto* hullLog = hull->AddComponent<ContactRecorder>();
    Steps(100);

    // The hull has no body of its own, so its collider has to find the one on its parent.
    EXPECT_EQ(hull->GetComponent<BoxCollider>()->attachedRigidbody(), rb);
    EXPECT_NEAR(car->transform().position().y, 0.0f, 0.05f) << "hull bottom on the floor";
    EXPECT_EQ(rootLog->collisionEnters, 1);
    EXPECT_EQ(hullLog->collisionEnters, 1);
    EXPECT_EQ(rootLog->lastEnter.sceneObject(), floor);
    EXPECT_GT(rootLog->lastEnter.relativeVelocity.y, 3.0f) << "the floor comes up at the falling car";
    ASSERT_FALSE(rootLog->lastEnter.contacts.empty());
    // The normal points from the floor toward the car, the side this recorder is on.
    EXPECT_NEAR(rootLog->lastEnter.contacts[0].normal.y, 1.0f, 1e-3f);

    // Lifted clear of the floor, so the next step has to end the contact for the body's object and
    // for the collider's.
    rb->SetPosition({0, 5, 0});
    Steps(1);
    EXPECT_EQ(rootLog->collisionExits, 1);
    EXPECT_EQ(hullLog->collisionExits, 1);
}

TEST_F(PhysicsTest, CallbacksSurviveTheCalleeDestroyingBothSides) {
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* first = zone->AddComponent<ContactRecorder>();
    // A second listener on the same zone, which may still be due its call when the first one
    // destroys the zone.
    auto* second = zone->AddComponent<ContactRecorder>();
    // Both sides of the contact go in the middle of its delivery, first the ball and then the zone
    // that is being told.
    first->onTriggerEnter = [zone](Collider& other) {
        DestroyNow(&other.sceneObject());
        DestroyNow(zone);
    };
    SceneObject* ball = Ball("Ball", {0, 3, 0});
    // The Ref turns empty when its object is destroyed, where the plain pointer would be left
    // dangling.
    Ref<SceneObject> ballRef = ball;
    Steps(60);
    EXPECT_FALSE(ballRef);
    EXPECT_EQ(SceneObject::Find("Zone"), nullptr);
    (void)second;
}

// The bench reads the step's time as what physics alone costs: the game's answers to contacts,
// however slow, are not in it.
TEST_F(PhysicsTest, StepTimeCountsTheSteppingAndNotTheContactsCallbacks) {
    using namespace std::chrono;
    Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* zone = Box("Zone", {0, 1, 0}, {4, 2, 4});
    zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
    auto* log = zone->AddComponent<ContactRecorder>();
    // Long beside what sixty steps of this small scene cost, so counting it by mistake would stand
    // out.
    constexpr auto kAnswer = milliseconds(300);
    log->onTriggerEnter = [&](Collider&) { std::this_thread::sleep_for(kAnswer); };
    Ball("Ball", {0, 3, 0});
    const PhysicsWorld& world = Engine::Get().GetSystem<PhysicsWorld>();
    // The total runs on from step to step, so the difference is what belongs to this test.
    const double before = world.stepSeconds();

    const auto start = steady_clock::now();
    Steps(60);
    const double took = duration<double>(steady_clock::now() - start).count();

    // Exactly one entry means the callback slept once, which is what the bound below subtracts.
    ASSERT_EQ(log->triggerEnters, 1);
    const double stepping = world.stepSeconds() - before;
    EXPECT_GT(stepping, 0.0);
    // If the run took 0.35 s, the stepping must stay under 0.05 s; a step time with the sleep in
    // it would be over 0.3.
    EXPECT_LT(stepping, took - duration<double>(kAnswer).count());
}

TEST_F(PhysicsTest, BadMeshIsReportedAndLeftOutWhileTheRestSimulates) {
    LogCapture log;
    SceneObject* road = SceneObject::Create("Road");
    // Index 7 points past the three vertices, so the whole mesh must be refused.
    road->AddComponent<MeshCollider>()->SetMesh(CollisionMesh{{{0, 0, 0}, {10, 0, 0}, {0, 0, 10}}, {0, 1, 7}});
    Box("Floor", {0, -5.5f, 0}, {20, 1, 20});
    // Placed over the triangle the mesh would have formed, so a road accepted by mistake would
    // catch the ball.
    SceneObject* ball = Ball("Ball", {1, 2, 1});
    Steps(100);
    EXPECT_TRUE(log.AnyLineContains("MeshCollider on 'Road': index 2 is 7 but there are only 3 vertices"));
    // The floor's top is at y -5, and the ball's radius puts its centre at -4.5.
    EXPECT_NEAR(ball->transform().position().y, -4.5f, 0.05f) << "fell past the broken road onto the floor";

    // A mesh set later on the same collider has to count. At x -2, z -2 the ball is above this
    // triangle, which lies flat at y 0.
    road->GetComponent<MeshCollider>()->SetMesh(CollisionMesh{{{-5, 0, -5}, {5, 0, -5}, {-5, 0, 5}}, {0, 2, 1}});
    ball->GetComponent<Rigidbody>()->SetPosition({-2, 2, -2});
    Steps(100);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f) << "the mended road holds it";
}

// More bodies touching at once than the world keeps ready-made contact records for: the ones
// past the pool still hold.
TEST_F(PhysicsTest, MoreContactsThanThePoolsHoldAllHold) {
    // Room for 24 by 24, or 576, balls from -17.25 to 17.25. At 1.5 apart and 1 across they touch
    // the floor but not each other.
    Box("Floor", {0, -0.5f, 0}, {40, 1, 40});
    std::vector<SceneObject*> balls;
    for (int x = 0; x < 24; ++x)
        for (int z = 0; z < 24; ++z) balls.push_back(Ball("Ball", {-17.25f + 1.5f * x, 0.6f, -17.25f + 1.5f * z}));
    Steps(50);
    for (const SceneObject* ball : balls) ASSERT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
}

TEST_F(PhysicsTest, DeactivatedObjectsLeaveTheWorldAndComeBackAtTheirTransform) {
    SceneObject* floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    SceneObject* ball = Ball("Ball", {0, 0.5f, 0});
    Steps(10);
    ball->SetActive(false);
    ball->transform().SetPosition({3, 5, 0});
    Steps(10);
    // Compared exactly, since nothing may simulate the ball while it is inactive.
    EXPECT_EQ(ball->transform().position(), Vector3(3, 5, 0));
    EXPECT_FALSE(Physics::Raycast({3, 10, 0}, Vector3::down, 4.0f)) << "not in the world while inactive";

    ball->SetActive(true);
    Steps(100);
    EXPECT_NEAR(ball->transform().position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);

    // Taking the floor away has to let the ball resting on it fall.
    floor->SetActive(false);
    Steps(30);
    EXPECT_LT(ball->transform().position().y, -1.0f);
}

// A body kept apart drops through floor and trigger alike, no ray finds it, and the bodies it
// overlaps end their fall bit for bit where they end it without it.
TEST_F(PhysicsTest, BodyKeptApartMeetsNothingAndLeavesTheRestExactlyAsItWas) {
    // What the two runs are compared by: where each ball of the pile ended and how often the
    // trigger was entered.
    struct Outcome {
        std::vector<Vector3> positions;
        int zoneEnters = 0;
    };
    const auto run = [](bool withApartBody) {
        // Both runs start from a fresh engine, so the extra body is the only difference between
        // them.
        Engine::Get().Reset();
        Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        SceneObject* zone = Box("Zone", {0, 1, 0}, {6, 2, 6});
        zone->GetComponent<BoxCollider>()->SetIsTrigger(true);
        auto* zoneLog = zone->AddComponent<ContactRecorder>();
        std::vector<SceneObject*> pile;
        // Neighbours are set off by 0.3 in x, so the balls knock each other about as they fall and
        // a slight disturbance would show in the end positions.
        for (int i = 0; i < 6; ++i) pile.push_back(Ball("Ball", {0.3f * static_cast<float>(i % 2), 0.6f + 1.1f * i, 0.2f * i}));
        SceneObject* apart = nullptr;
        if (withApartBody) {
            // Placed inside the second ball, about 0.37 from its centre where 1 would clear it, so
            // any contact would push the pile.
            apart = Ball("Apart", {0.1f, 2.0f, 0.3f});
            apart->GetComponent<Rigidbody>()->SetApart(true);
            apart->AddComponent<ContactRecorder>();
        }
        Outcome outcome;
        for (int step = 0; step < 120; ++step) {
            Steps(1);
            if (apart && step == 10) {
                // A look in mid-fall: the ray starts 5 above the body and runs 10 down, straight
                // through it. Hits on other objects are allowed.
                const Vector3 at = apart->transform().position();
                for (const RaycastHit& hit : Physics::RaycastAll(at + Vector3(0, 5, 0), Vector3::down, 10.0f))
                    EXPECT_NE(&hit.collider->sceneObject(), apart) << "no ray finds the body kept apart";
            }
        }
        for (const SceneObject* ball : pile) outcome.positions.push_back(ball->transform().position());
        outcome.zoneEnters = zoneLog->triggerEnters;
        if (apart) {
            const auto* log = apart->GetComponent<ContactRecorder>();
            EXPECT_EQ(log->collisionEnters + log->triggerEnters, 0);
            EXPECT_LT(apart->transform().position().y, -5.0f) << "it fell through the floor";
        }
        return outcome;
    };
    const Outcome alone = run(false);
    const Outcome beside = run(true);
    EXPECT_EQ(beside.zoneEnters, alone.zoneEnters);
    ASSERT_EQ(beside.positions.size(), alone.positions.size());
    for (size_t i = 0; i < alone.positions.size(); ++i) {
        // Compared as bytes, which is stricter than ==: even 0.0 against -0.0 would count as a
        // difference.
        EXPECT_EQ(std::memcmp(&beside.positions[i], &alone.positions[i], sizeof(Vector3)), 0) << "ball " << i;
    }
}

}  // namespace

// A car-sized box dropped at the speed of a long fall onto a road that is one sheet of
// triangles: whatever the step's phase, a continuous body ends on top, not through it.
TEST_F(PhysicsTest, ContinuousBodyFallingFastLandsOnAThinRoadInsteadOfSinkingThrough) {
    // The heights spread over 0.88, more than the 0.7 the car falls in a step, so the last step
    // before contact starts at a different gap in each round.
    for (const float startHeight : {3.0f, 3.17f, 3.35f, 3.52f, 3.7f, 3.88f}) {
        SCOPED_TRACE(startHeight);
        // Clears away the road and car of the round before.
        Engine::Get().Reset();
        SceneObject* road = SceneObject::Create("Road");
        // Two triangles at y 0 share the diagonal under the car, so the road has no thickness and
        // the landing is across the seam.
        road->AddComponent<MeshCollider>()->SetMesh(
            CollisionMesh{{{-20, 0, -20}, {20, 0, -20}, {-20, 0, 20}, {20, 0, 20}}, {0, 2, 1, 1, 2, 3}});
        SceneObject* car = Box("Car", {0, startHeight, 0}, {2, 1, 4});
        auto* rb = car->AddComponent<Rigidbody>();
        rb->SetMass(1200);
        rb->SetContactDetection(ContactDetection::Continuous);

        // 35 units a second is 0.7 a step, more than half the box's height of 1.
        rb->SetVelocity({0, -35, 0});
        Steps(60);
        EXPECT_NEAR(car->transform().position().y, 0.5f, 0.1f);
    }
}
