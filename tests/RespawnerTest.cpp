/*
 * Drives cars with a Respawner through each reason for being put back, namely lying tilted,
 * falling far from a checkpoint, a wall ahead, a trap hit and no headway on the route, and through
 * the cases just short of them. The fixture builds a scene with a manager, a spawn volume and one
 * car, then tests set the car's state, run counted frames at 60 a second and check where it ends
 * up. Physics and device settings are global, so set-up and tear-down must stay paired, also
 * between table cases. Later tests repeat a fall on a built level and check vibration calls.
 */
#include "platform/app/Application.h"
#include "platform/core/Find.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/device/Device.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/ParticleSystem.h"
#include "platform/storage/Preferences.h"
#include "platform/vehicle/WaypointProgressTracker.h"
#include "race/Finish.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "scenes/RaceLevelScene.h"
#include "support/EngineTest.h"
#include "support/LevelScene.h"
#include "support/TempDir.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "tracking/InstatantFailTrigger.h"
#include "tracking/RaceManager.h"
#include "tracking/Respawner.h"
#include "ui/UIManager.h"
#include "vehicle/CarPathController.h"
#include "vehicle/VibrationController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// Length of one frame in seconds, used to turn a speed along the route into progress per frame.
constexpr float kFrame = 1.0f / 60.0f;
// A player's trap pause switches off collisions between this layer and layers 12, 13 and 14, so
// the player's own layer is among them.
constexpr int kPlayerLayer = 12;
constexpr int kTrapLayer = 13;

// Cars floating with gravity off, so nothing but the respawner moves them.
class RespawnerTest : public EngineTest {
protected:
    // The base set-up has to come first, since the scene it makes is the one that takes the tags
    // and objects below. The vibration hook captures this fixture, so TearDown must remove it
    // again.
    void SetUp() override {
        EngineTest::SetUp();
        Physics::SetQueriesHitTriggers(false);  // as the race scene sets it
        Physics::SetGravity(Vector3::zero);
        Device::SetVibrationHookForTests([this](const VibrationCall& call) { vibrations.push_back(call); });
        Scene& scene = Engine::Get().activeScene();
        for (const char* tag : {"Bot", "Border", "Ground", "Trap", "Obstacle", "RespawnPoint"}) scene.AddTag(tag);

        // Never active: only its fields are read.
        SceneObject* holder = SceneObject::Create("GameManager");
        holder->SetActive(false);
        game = holder->AddComponent<GameManager>();
        // Set by hand, so that each fresh engine has its own manager behind the global pointer.
        // StartGame is left out when raceStarted is false, which gives the state before the first
        // touch.
        GameManager::inst = game;
        if (raceStarted) game->StartGame();

        spawn = &Box("RespawnPoint", {40, 0, 40}, {12, 4, 2}, "RespawnPoint", true)->transform();
        // Turned to face 90 degrees, a heading the tests' cars can be told apart from, so a
        // rotation taken from the spawn shows up in the checks.
        spawn->SetRotation(Quaternion::Euler(0, 90, 0));
        marker = &SceneObject::Create("marker")->transform();
    }
    // Undoes the settings that outlive a scene: the hook, the time scale and the trigger queries.
    // Left as they were, they would change the next test or the next case of a table.
    void TearDown() override {
        vibrations.clear();
        Device::SetVibrationHookForTests({});
        Time::timeScale = 1.0f;
        Physics::SetQueriesHitTriggers(true);
        EngineTest::TearDown();
    }

    // Each case of a table in a fresh engine.
    // A fresh scene, after the first touch or before it.
    void StartOver(bool started = true) {
        // Must be stored before SetUp, which reads it. Both calls replace the whole scene, so a
        // car reference from before this call is no longer valid, while game, spawn and marker are
        // set anew. The framework's own TearDown at the end pairs with the last SetUp made here.
        raceStarted = started;
        TearDown();
        SetUp();
    }

    // The position is the middle of the box. An empty tag leaves the object with its default one,
    // and no Rigidbody is added, so the box stays where it is put.
    static SceneObject* Box(const std::string& name, const Vector3& at, const Vector3& size, const std::string& tag = "",
                           bool trigger = false) {
        SceneObject* box = SceneObject::Create(name);
        if (!tag.empty()) box->SetTag(tag);
        box->transform().SetPosition(at);
        auto* collider = box->AddComponent<BoxCollider>();
        collider->SetSize(size);
        collider->SetIsTrigger(trigger);
        return box;
    }

    // A 2 x 1 x 4 car whose pivot is the middle of its underside, its route target 10 ahead.
    Respawner& Car(bool player, const Vector3& at, const Quaternion& rotation = Quaternion::identity) {
        // Also points body, cp and target at the new car, so a second call in one scene makes
        // those fields follow the later car. The scene owns the car and the returned reference
        // lasts only as long as it does.
        SceneObject* car = SceneObject::Create(player ? "player" : "bot");
        car->SetTag(player ? "Player" : "Bot");
        car->SetLayer(player ? kPlayerLayer : 8);
        car->transform().SetPosition(at);
        car->transform().SetRotation(rotation);
        auto* collider = car->AddComponent<BoxCollider>();
        collider->SetSize({2, 1, 4});
        // Raises the box so that it spans 0 to 1 in height above the pivot. Its nose is 2 ahead of
        // the pivot, which the distances to walls, traps and volumes below rely on.
        collider->SetCenter({0, 0.5f, 0});
        body = car->AddComponent<Rigidbody>();
        body->SetMass(1000);
        cp = car->AddComponent<CarCpManager>();
        auto* tracker = car->AddComponent<WaypointProgressTracker>();
        target = &SceneObject::Create("target")->transform();
        // The offset is along the world's z axis and ignores the rotation. A car made with a yaw
        // of 90 therefore has its target at its side, not before its nose.
        target->SetPosition(at + Vector3(0, 0, 10));
        tracker->target = target;
        if (player) {
            car->AddComponent<CarCollition>();
            // Only its presence matters: it marks the player's car.
            car->AddComponent<CarPathController>()->SetEnabled(false);
        }
        auto* respawner = car->AddComponent<Respawner>();
        respawner->deathEffect = car->CreateChild("puff")->AddComponent<ParticleSystem>();
        respawner->deathEffect->main.loop = false;
        // Stopped at the start, so that isPlaying later shows that a respawn has begun.
        respawner->deathEffect->Stop();
        respawner->respawnPoint = spawn;
        return *respawner;
    }

    // Builds the contact by hand, so a test can call OnCollisionEnter at a chosen moment with the
    // other object far away. The rigidbody stays empty for a plain Box, which has none.
    static Collision HitBy(SceneObject& other) {
        Collision hit;
        hit.collider = other.GetComponent<Collider>();
        hit.rigidbody = other.GetComponent<Rigidbody>();
        return hit;
    }

    // Compares positions only, to within a thousandth of a unit. Rotation has to be checked
    // separately, and a car put back by the respawner needs kRespawnLift as the lift.
    bool AtSpawn(const Respawner& car, float lift = 0.0f) const {
        return Vector3::Distance(car.transform().position(), spawn->position() + Vector3(0, lift, 0)) < 1e-3f;
    }

    // True only if all three pairs are ignored. A false result may mean that just one of them is
    // back, so it does not prove that the pause is over.
    static bool LayersPaused(int layer) {
        bool all = true;
        for (const int other : {12, 13, 14}) all = all && Physics::GetIgnoreLayerCollision(layer, other);
        return all;
    }

    Ref<GameManager> game;
    // Read by SetUp, so a change takes effect only through StartOver.
    bool raceStarted = true;
    Ref<Transform> spawn;
    // Stands at the origin and belongs to no car until a test stores it in touchedCheckpoint.
    Ref<Transform> marker;
    Ref<Transform> target;
    // Body of the car made last by Car, as are cp and target.
    Ref<Rigidbody> body;
    Ref<CarCpManager> cp;
    // Calls caught by the device hook, in order, since the last SetUp.
    std::vector<VibrationCall> vibrations;
};

// One row of the tilt table; the roll is in degrees and the speed runs along x.
struct TiltCase {
    const char* name;
    float tiltDegrees;
    float speed;
    bool started;
    bool putBack;
};

// The rows bracket both limits: a roll of 42 counts and 41 does not, a speed of 2 counts as nearly
// still and 3 does not. The yaw of 30 is there to show that the heading survives while the roll is
// removed.
TEST_F(RespawnerTest, ACarLyingTiltedAndNearlyStillIsPutUprightAfterItsTime) {
    const TiltCase cases[] = {
        {"tilted 45 at speed 2", 45, 2, true, true},
        {"tilted 42 at speed 2", 42, 2, true, true},
        {"moving at 3", 45, 3, true, false},
        {"tilted only 41", 41, 2, true, false},
        {"before the first touch", 45, 2, false, false},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(c.started);
        Respawner& car = Car(true, {0, 10, 0}, Quaternion::Euler(0, 30, c.tiltDegrees));
        body->SetVelocity({c.speed, 0, 0});
        LogCapture log;
        RunFrames(144);  // 2.4 s
        EXPECT_FALSE(AtSpawn(car, Respawner::kRespawnLift));
        if (c.putBack) {
            EXPECT_NEAR(car.currentTimeToRespawn, 2.4f, 0.02f);
            EXPECT_TRUE(log.lines().back() == (LogLine{LogLevel::Debug, "upside down"}));
            int frames = 0;
            while (!AtSpawn(car, Respawner::kRespawnLift) && frames < 12) {
                // The limit of 2.5 s is 150 frames, so after the 144 above at least 6 more must
                // pass. The bound of 12 ends the loop if the car is not put back at all.
                RunFrames(1);
                ++frames;
            }
            EXPECT_GE(frames, 6) << "put back only past 2.5 s";
            EXPECT_TRUE(AtSpawn(car, Respawner::kRespawnLift));
            EXPECT_LT(Quaternion::Angle(car.transform().rotation(), Quaternion::Euler(0, 30, 0)), 0.01f)
                << "the nose keeps its heading, the roll goes";
            EXPECT_NEAR(body->velocity().x, c.speed, 1e-3f);
            // The timer is expected back at zero one frame later, when the check meets an upright
            // car.
            RunFrames(1);
            EXPECT_EQ(car.currentTimeToRespawn, 0.0f);
        } else {
            EXPECT_EQ(car.currentTimeToRespawn, 0.0f);
            EXPECT_EQ(log.Count("upside down"), 0);
        }
        EXPECT_EQ(log.Count("ok") > 0, c.started) << "the check runs only during the race";
        for (const LogLine& line : log.lines()) EXPECT_EQ(line.level, LogLevel::Debug) << line.text;
    }
}

// 180 frames are 3 s, past the 2.5 s limit, yet the car stays. Because the time is kept and not
// reset, one frame is enough once a point is set.
TEST_F(RespawnerTest, WithoutARespawnPointTheTiltTimeKeepsGrowingUntilThereIsOne) {
    Respawner& car = Car(true, {0, 10, 0}, Quaternion::Euler(0, 0, 90));
    car.respawnPoint = nullptr;
    RunFrames(180);
    EXPECT_NEAR(car.currentTimeToRespawn, 3.0f, 0.02f);
    EXPECT_NEAR(car.transform().position().y, 10.0f, 1e-3f);
    car.respawnPoint = spawn;
    RunFrames(1);
    EXPECT_TRUE(AtSpawn(car, Respawner::kRespawnLift));
}

TEST_F(RespawnerTest, ACarLyingNoseDownIsPutBackLevelAboveTheRoadNotIntoIt) {
    struct Case {
        const char* name;
        Quaternion lying;
        Quaternion putBack;
    };
    // Pitched down by 70 degrees, the nose still has a level part that points to 30, and that
    // heading is kept. Pitched by 90 it has none, so the respawn point's own 90 is expected.
    const Case cases[] = {
        {"nose 70 degrees down, rolled", Quaternion::Euler(70, 30, 100), Quaternion::Euler(0, 30, 0)},
        {"nose straight down", Quaternion::Euler(90, 0, 0), Quaternion::Euler(0, 90, 0)},  // the spawn's heading
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        Respawner& car = Car(true, {0, 10, 0}, c.lying);
        // 160 frames are about 2.67 s, ten frames more than the tilt limit.
        RunFrames(160);
        EXPECT_TRUE(AtSpawn(car, Respawner::kRespawnLift));
        EXPECT_LT(Quaternion::Angle(car.transform().rotation(), c.putBack), 0.05f);
    }
}

// The height is measured down from the marker, so a negative value puts the car above it: with the
// marker at 20, 51 gives a height of -31 and -51 gives 71.
struct FallCase {
    const char* name;
    float belowMarker;
    bool hasMarker;
    bool putBack;
};

// Only the height counts. The marker is also 30 away along z, so the row at 50 is about 58 away in
// a straight line and must still be left alone. The limit has to be exceeded, not just reached.
TEST_F(RespawnerTest, ACarFarFromItsCheckpointMarkerIsPutBackAtOnceStillFalling) {
    const FallCase cases[] = {
        {"51 below", 51, true, true},
        {"51 above", -51, true, true},
        {"50 below", 50, true, false},
        {"no marker crossed yet", 80, false, false},
    };
    for (const FallCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(false);  // the falling check does not wait for the race
        marker->SetPosition({0, 20, 30});
        // A roll of 20 is too small for the tilt check, but enough to show that the respawn sets
        // the car upright.
        Respawner& car = Car(false, {0, 20 - c.belowMarker, 0}, Quaternion::Euler(0, 0, 20));
        if (c.hasMarker) cp->touchedCheckpoint = marker;
        // The rows that must stay get no speed; a fall of even one frame would carry the row at
        // exactly 50 over the limit.
        const Vector3 falling(0, c.putBack ? -20.0f : 0.0f, 0);
        body->SetVelocity(falling);
        RunFrames(1);
        EXPECT_EQ(AtSpawn(car, Respawner::kRespawnLift), c.putBack);
        if (c.putBack) {
            EXPECT_NEAR(car.transform().up().y, 1.0f, 1e-5f);
            EXPECT_NEAR(body->velocity().y, falling.y, 1e-3f) << "the fall's speed is kept";
        }
    }
}

// The marker is 100 above, twice the limit, so the missing respawn point is the one thing that
// keeps the car in place.
TEST_F(RespawnerTest, WithoutARespawnPointAFallingCarIsLeftAlone) {
    marker->SetPosition({0, 100, 0});
    Respawner& car = Car(false, {0, 0, 0});
    car.respawnPoint = nullptr;
    cp->touchedCheckpoint = marker;
    RunFrames(5);
    EXPECT_LT(car.transform().position().magnitude(), 1e-3f);
}

// One kind of wall ahead of the car; an empty tag means a wall that was given none.
struct ProbeCase {
    const char* tag;
    bool trigger;
    bool respawns;
};

TEST_F(RespawnerTest, ABorderRightAheadPutsTheCarBackButTheRoadTrapsObstaclesAndCarsDoNot) {
    const ProbeCase cases[] = {
        {"Border", false, true}, {"", false, true},         {"Ground", false, false}, {"Trap", false, false},
        {"Obstacle", false, false}, {"Bot", false, false}, {"Player", false, false}, {"Border", true, false},
    };
    // Run under both global query settings, since a trigger must not count as a wall even when ray
    // queries are allowed to report triggers.
    for (const bool queriesHitTriggers : {false, true}) {
        for (const ProbeCase& c : cases) {
            SCOPED_TRACE(std::string(c.tag) + (c.trigger ? " trigger" : "") +
                         (queriesHitTriggers ? ", queries hit triggers" : ""));
            StartOver(false);  // the probe does not wait for the race
            Physics::SetQueriesHitTriggers(queriesHitTriggers);
            // The wall's near face is 3.5 ahead of the car's pivot, within the probe's 4.
            Box("wall", {0, 0.5f, 4}, {20, 3, 1}, c.tag, c.trigger);
            Respawner& car = Car(false, {0, 0, 0});
            // Gives the car a speed that can be seen to drop to zero. It is slow enough that a car
            // left alone moves about 0.53 in all 64 frames, so its nose gets to 2.53 and never
            // touches the wall at 3.5.
            body->SetVelocity({0, 0, 0.5f});
            RunFrames(2);
            EXPECT_EQ(body->velocity().magnitude() < 1e-4f, c.respawns);
            EXPECT_EQ(car.deathEffect->isPlaying(), c.respawns);
            // With the two frames above this makes 64, just past the second that a respawn waits.
            RunFrames(62);
            EXPECT_EQ(AtSpawn(car, Respawner::kRespawnLift), c.respawns);
        }
    }
}

// One row of the headway table; parked means that the car's body is made kinematic.
struct HeadwayCase {
    const char* name;
    bool player;
    bool fingerDown;
    bool started;
    bool parked;
    float metresPerSecond;  // along the route
    bool rewound;           // put back 60 m along the route a second in
    float yaw;              // turned from the way to the route target
    bool putBack;
};

// A car whose route progress stands still while nothing else is wrong with it: upright, on its
// wheels, nothing but another car ahead. The player's car counts while a finger is down, or
// with none when it is turned where it cannot drive on.
TEST_F(RespawnerTest, ACarThatGetsNowhereAlongItsRouteIsPutBackAfterFiveSeconds) {
    const HeadwayCase cases[] = {
        {"a bot standing still", false, false, true, false, 0.0f, false, 0.0f, true},
        {"a bot creeping on at 1 m/s", false, false, true, false, 1.0f, false, 0.0f, false},
        {"a bot put back along the route, then on at 1 m/s", false, false, true, false, 1.0f, true, 0.0f, false},
        {"a bot put back along the route, then still", false, false, true, false, 0.0f, true, 0.0f, true},
        {"the player held still with a finger down", true, true, true, false, 0.0f, false, 0.0f, true},
        {"the player waiting with no finger on the screen", true, false, true, false, 0.0f, false, 0.0f, false},
        {"the player waiting a little turned", true, false, true, false, 0.0f, false, 45.0f, false},
        {"the player sideways with no finger on the screen", true, false, true, false, 0.0f, false, 90.0f, true},
        {"the player turned round with no finger on the screen", true, false, true, false, 0.0f, false, 170.0f, true},
        {"before the first touch", false, false, false, false, 0.0f, false, 0.0f, false},
        {"parked past the finish", false, false, true, true, 0.0f, false, 0.0f, false},
    };
    for (const HeadwayCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver(c.started);
        Respawner& car = Car(c.player, {0, 10, 0}, Quaternion::Euler(0, c.yaw, 0));
        // The controller is disabled in Car, so the value written here stays as the test's finger.
        if (c.player) car.sceneObject().GetComponent<CarPathController>()->m_Driving = c.fingerDown;
        body->SetIsKinematic(c.parked);
        auto& tracker = *car.sceneObject().GetComponent<WaypointProgressTracker>();
        // Starts well above zero, so that taking 60 off a second later still leaves a valid
        // distance: 100 plus 1 minus 60 is 41 for the row at 1 m/s.
        tracker.progressDistance = 100.0f;
        int frame = 0;
        const auto drive = [&](int frames) {
            for (int i = 0; i < frames; ++i, ++frame) {
                // After this the car at 1 m/s would need a minute to pass its old best distance.
                // It is not put back, so headway has to be counted from the new, lower place.
                if (c.rewound && frame == 60) tracker.progressDistance -= 60.0f;
                tracker.progressDistance += c.metresPerSecond * kFrame;
                RunFrames(1);
            }
        };
        // 4.9 s of getting nowhere, then past 5 s and the second the respawn waits.
        drive(c.rewound ? 354 : 294);
        EXPECT_FALSE(car.deathEffect->isPlaying());
        // 70 frames bring the standstill to about 6.07 s, which covers the limit of 5 s and the
        // wait of 1 s.
        drive(70);
        EXPECT_EQ(AtSpawn(car, Respawner::kRespawnLift), c.putBack);
        EXPECT_EQ(car.respawnCount, c.putBack ? 1 : 0);
    }
}

// Turned across the road in the start's crowd, nose to the wall, short of the first respawn volume.
TEST_F(RespawnerTest, ACarWedgedBeforeItsFirstRespawnPointIsLiftedWhereItStandsAndTurnedToTheRoute) {
    Respawner& car = Car(false, {0, 10, 0}, Quaternion::Euler(0, 90, 0));
    car.respawnPoint = nullptr;
    // 300 frames are the 5 s without headway, and 62 cover the one-second wait with two to spare.
    // With no point to go to, the car's own place is used, raised by kRespawnLift.
    RunFrames(300 + 62);
    EXPECT_LT(Vector3::Distance(car.transform().position(), Vector3(0, 10 + Respawner::kRespawnLift, 0)), 1e-3f);
    EXPECT_GT(Vector3::Dot(car.transform().forward(), Vector3::forward), 0.999f) << "facing the route's target";
    EXPECT_EQ(car.respawnCount, 1);
}

// The wall and speed match the probe test above, where a Border at this distance does stop the
// car; only the respawn point is missing.
TEST_F(RespawnerTest, TheProbeDoesNothingBeforeTheFirstRespawnPoint) {
    Box("wall", {0, 0.5f, 4}, {20, 3, 1}, "Border");
    Respawner& car = Car(false, {0, 0, 0});
    car.respawnPoint = nullptr;
    body->SetVelocity({0, 0, 0.5f});
    RunFrames(2);
    EXPECT_NEAR(body->velocity().z, 0.5f, 1e-4f);
    EXPECT_FALSE(car.deathEffect->isPlaying());
}

// The point and the target are read when the wait ends, not when the trap is hit, so changes made
// halfway through it decide where the car goes.
TEST_F(RespawnerTest, ARespawnWaitsASecondThenLiftsTheCarAboveTheLatestPointFacingTheRoute) {
    Respawner& car = Car(false, {0, 5, 0}, Quaternion::Euler(20, 0, 60));
    SceneObject* trap = Box("trap", {50, 0, 0}, {1, 1, 1}, "Trap");
    body->SetVelocity({3, 0, 0});
    RunFrames(1);  // Start finds the car's parts
    Collision hit = HitBy(*trap);
    car.OnCollisionEnter(hit);
    EXPECT_EQ(body->velocity().magnitude(), 0.0f);
    EXPECT_TRUE(car.deathEffect->isPlaying());

    RunFrames(30);
    // A respawn volume driven through during the wait is the one used.
    SceneObject* later = Box("RespawnPoint", {-20, 3, 60}, {12, 4, 2}, "RespawnPoint", true);
    car.respawnPoint = &later->transform();
    // Seen from the new place at (-20, 5, 60) the target lies 10 to the right, 25 up and 10 ahead.
    // Without the height, 10 right and 10 ahead give the turn of 45 degrees checked below.
    target->SetPosition({-10, 30, 70});  // up and to the right: only the turn about y is taken
    RunFrames(28);
    EXPECT_NEAR(car.transform().position().y, 5.0f, 1e-3f) << "still waiting";
    RunFrames(3);
    EXPECT_LT(Vector3::Distance(car.transform().position(), later->transform().position() + Vector3(0, 2, 0)), 1e-3f);
    EXPECT_LT(Quaternion::Angle(car.transform().rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    // The physics body is checked as well as the transform, because the two must agree after the
    // car is moved.
    EXPECT_LT(Quaternion::Angle(body->rotation(), Quaternion::Euler(0, 45, 0)), 0.01f);
    EXPECT_TRUE(vibrations.empty()) << "a bot's phone does not buzz";
}

// The hit still stops the car and plays the puff. 90 frames are 1.5 s, past the wait, and the car
// has been neither moved nor turned. This differs from a car without headway, which is lifted on
// the spot.
TEST_F(RespawnerTest, ATrapHitWithoutARespawnPointStopsTheCarWhereItIs) {
    Respawner& car = Car(false, {0, 5, 0});
    car.respawnPoint = nullptr;
    SceneObject* trap = Box("trap", {50, 0, 0}, {1, 1, 1}, "Trap");
    body->SetVelocity({3, 0, 0});
    RunFrames(1);  // Start finds the car's parts
    Collision hit = HitBy(*trap);
    car.OnCollisionEnter(hit);
    EXPECT_TRUE(car.deathEffect->isPlaying());
    RunFrames(90);
    EXPECT_LT(Vector3::Distance(car.transform().position(), {0, 5, 0}), 1e-3f);
    EXPECT_EQ(car.transform().rotation(), Quaternion::identity);
}

TEST_F(RespawnerTest, ThePlayersCarPassesThroughTrapLayersForNineSecondsOfGameTime) {
    Time::timeScale = kRaceTimeScale;
    Respawner& car = Car(true, {0, 0, 0});
    // Already touching: the hit comes in the first physics step.
    SceneObject* trap = Box("trap", {0, 0.5f, 2.4f}, {4, 1, 1}, "Trap");
    // One unit deep and centred on 2.4, the trap starts at 1.9 and so overlaps the car's nose, at
    // 2, by 0.1.
    trap->SetLayer(kTrapLayer);
    RunFrames(1);
    EXPECT_EQ(vibrations, (std::vector<VibrationCall>{{VibrationCall::Kind::Once, 250, {}, -1}}));
    EXPECT_TRUE(LayersPaused(kPlayerLayer));
    // For the player the pause works through whole layers; the pair of colliders itself is not
    // marked.
    EXPECT_FALSE(Physics::GetIgnoreCollision(*trap->GetComponent<Collider>(), *car.sceneObject().GetComponent<Collider>()));
    RunFrames(350);  // 5.85 s of real time
    EXPECT_TRUE(LayersPaused(kPlayerLayer));
    // The pause is in game time, which runs at kRaceTimeScale. It is still on after 351 frames and
    // over by 366, so nine seconds of game time take about six real ones.
    RunFrames(15);
    // Each pair is checked by itself, since LayersPaused would already be false with only one of
    // them back.
    for (const int other : {12, 13, 14}) EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlayerLayer, other)) << other;
}

// A bot's pause is set between two colliders. Ignoring the whole trap layer would let the other
// bots through as well, so layer 8 has to keep colliding with it.
TEST_F(RespawnerTest, ABotStopsCollidingWithTheTrapThatHitItOnly) {
    Respawner& car = Car(false, {0, 0, 0});
    SceneObject* trap = Box("trap", {0, 0.5f, 2.4f}, {4, 1, 1}, "Trap");
    trap->SetLayer(kTrapLayer);
    SceneObject* otherTrap = Box("other trap", {30, 0, 0}, {1, 1, 1}, "Trap");
    const Collider& bot = *car.sceneObject().GetComponent<Collider>();
    RunFrames(2);  // the first physics step
    EXPECT_TRUE(Physics::GetIgnoreCollision(*trap->GetComponent<Collider>(), bot));
    EXPECT_FALSE(Physics::GetIgnoreCollision(*otherTrap->GetComponent<Collider>(), bot));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, kTrapLayer));
    EXPECT_TRUE(vibrations.empty());
    RunFrames(535);  // 8.93 s
    EXPECT_TRUE(Physics::GetIgnoreCollision(*trap->GetComponent<Collider>(), bot));
    // Brings the total to 547 frames, about 9.12 s, just past the nine seconds. The pause thus
    // outlasts the respawn, which comes a second after the hit.
    RunFrames(10);
    EXPECT_FALSE(Physics::GetIgnoreCollision(*trap->GetComponent<Collider>(), bot));
}

// The second hit comes 3 s after the first and would by itself last until 12 s. At 9.08 s the
// layers already collide again, because the end of the first pause switches them back without
// regard to the second.
TEST_F(RespawnerTest, OverlappingTrapPausesEndWithTheFirst) {
    Respawner& car = Car(true, {0, 5, 0});
    SceneObject* trap = Box("trap", {50, 0, 0}, {1, 1, 1}, "Trap");
    RunFrames(1);  // Start finds the car's parts
    Collision hit = HitBy(*trap);
    car.OnCollisionEnter(hit);
    RunFrames(180);
    car.OnCollisionEnter(hit);
    RunFrames(365);  // 9.08 s after the first hit
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlayerLayer, kTrapLayer));
}

// With no collider in the contact, the trap has to be recognised by its body's object. A bot has
// no pair of colliders to pause then, and must not pause the player's layers instead.
TEST_F(RespawnerTest, ATrapWhoseColliderIsAlreadyGoneStillPausesThePlayersLayersAndRespawns) {
    for (const bool player : {true, false}) {
        SCOPED_TRACE(player ? "player" : "bot");
        StartOver();
        Respawner& car = Car(player, {0, 5, 0});
        SceneObject* trap = Box("trap", {50, 0, 0}, {1, 1, 1}, "Trap");
        trap->AddComponent<Rigidbody>()->SetIsKinematic(true);
        body->SetVelocity({3, 0, 0});
        RunFrames(1);
        Collision hit;  // only the trap's body is left to name it
        hit.rigidbody = trap->GetComponent<Rigidbody>();
        car.OnCollisionEnter(hit);
        EXPECT_EQ(LayersPaused(kPlayerLayer), player);
        EXPECT_EQ(body->velocity().magnitude(), 0.0f);
        EXPECT_TRUE(car.deathEffect->isPlaying());
    }
}

// Ignored layers are a global physics setting and would outlive the car. One second into the nine,
// the car's removal has to restore them, as no timer of its own is left to do it.
TEST_F(RespawnerTest, ACarLeavingMidPauseSwitchesItsCollisionsBackOn) {
    Respawner& player = Car(true, {0, 5, 0});
    SceneObject* trap = Box("trap", {50, 0, 0}, {1, 1, 1}, "Trap");
    RunFrames(1);
    Collision hit = HitBy(*trap);
    player.OnCollisionEnter(hit);
    RunFrames(60);
    Destroy(&player.sceneObject());
    // The removal is given a frame to take effect before the layers are checked.
    RunFrames(1);
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kPlayerLayer, kTrapLayer));
}

// One contact and the number of buzzes expected from it.
struct BumpCase {
    const char* tag;
    bool player;
    int vibrations;
};

TEST_F(RespawnerTest, ThePlayersPhoneBuzzesOnBumpsIntoBotsBordersAndTraps) {
    const BumpCase cases[] = {{"Bot", true, 1},    {"Border", true, 1},  {"Trap", true, 1},  {"Ground", true, 0},
                              {"Obstacle", true, 0}, {"Border", false, 0}, {"Trap", false, 0}};
    for (const BumpCase& c : cases) {
        SCOPED_TRACE(std::string(c.tag) + (c.player ? " player" : " bot"));
        StartOver();
        Respawner& car = Car(c.player, {0, 5, 0});
        SceneObject* other = Box("other", {50, 0, 0}, {1, 1, 1}, c.tag);
        RunFrames(1);
        Collision hit = HitBy(*other);
        car.OnCollisionEnter(hit);
        EXPECT_EQ(static_cast<int>(vibrations.size()), c.vibrations);
        for (const VibrationCall& call : vibrations) EXPECT_EQ(call.milliseconds, 250);
        // A Border that is merely bumped does not respawn the car; it does so only when the probe
        // finds it ahead.
        EXPECT_EQ(car.deathEffect->isPlaying(), std::string(c.tag) == "Trap") << "only traps respawn on contact";
    }
}

TEST_F(RespawnerTest, TheRespawnPointIsTheLastRespawnVolumeDrivenThrough) {
    Respawner& car = Car(false, {0, 0, 0});
    car.respawnPoint = nullptr;
    Box("other volume", {0, 0, 5}, {12, 4, 1}, "", true);
    SceneObject* first = Box("RespawnPoint", {0, 0, 10}, {12, 4, 1}, "RespawnPoint", true);
    SceneObject* second = Box("RespawnPoint", {0, 0, 20}, {12, 4, 1}, "RespawnPoint", true);
    body->SetVelocity({0, 0, 20});
    RunFrames(24);  // 8 units
    EXPECT_EQ(car.respawnPoint.get(), &first->transform());
    RunFrames(30);
    EXPECT_EQ(car.respawnPoint.get(), &second->transform());
}

// The missing part is reported once the component starts, and the respawner then switches itself
// off, so later frames do not reach for a body that is not there.
TEST_F(RespawnerTest, ACarWithoutItsPartsIsNamedAndLeftAlone) {
    SceneObject* car = SceneObject::Create("bare car");
    auto* respawner = car->AddComponent<Respawner>();
    LogCapture log;
    RunFrames(2);
    EXPECT_TRUE(log.AnyLineContains("Respawner on bare car: the car needs a Rigidbody"));
    EXPECT_FALSE(respawner->enabled());
}

// One kind of car sent through the fail volume; colliderOnChild moves the touching collider to a
// child object.
struct FailCase {
    const char* name;
    bool player;
    bool colliderOnChild;
};

TEST_F(RespawnerTest, TheInstantFailVolumeLosesThePlayersRaceOnly) {
    const FailCase cases[] = {{"player", true, false}, {"player's child collider", true, true}, {"bot", false, false}};
    for (const FailCase& c : cases) {
        SCOPED_TRACE(c.name);
        StartOver();
        game->hasHearts = true;
        Respawner& car = Car(c.player, {0, 0, 0});
        // The lookup gives nothing in the bot's row, so the manager then has no current car.
        game->currentCar = SceneObject::Find("player") ? SceneObject::Find("player")->GetComponent<CarCollition>() : nullptr;
        SceneObject* toucher = &car.sceneObject();
        if (c.colliderOnChild) {
            // The car's own box is switched off so that only the bumper can touch the volume. The
            // player must then be recognised through a child collider.
            car.sceneObject().GetComponent<BoxCollider>()->SetEnabled(false);
            toucher = car.sceneObject().CreateChild("bumper");
            toucher->AddComponent<BoxCollider>()->SetSize({2, 0.5f, 0.5f});
        }
        Box("InstantFail", {0, 0, 30}, {8, 4, 1}, "", true)->AddComponent<InstatantFailTrigger>();
        const int hearts = game->heartsAmount;
        LogCapture log;
        body->SetVelocity({0, 0, 30});
        // The volume begins at 29.5. At half a unit per frame the car's nose gets there after 55
        // frames, and the bumper, which reaches only 0.25 ahead, in the 59th, so 60 leaves little
        // to spare.
        RunFrames(60);
        EXPECT_EQ(game->heartsAmount, c.player ? 0 : hearts) << "every heart left, never below none";
        // The logged name is that of the object whose collider touched, so it is the bumper and
        // not the car in the child row.
        EXPECT_GE(log.Count(toucher->name + "  on instant lose"), 1);
        EXPECT_EQ(log.Contains("InstantLose"), c.player);
        EXPECT_EQ(log.Contains("instantLose"), c.player);
        EXPECT_EQ(log.Contains("OnLoose"), c.player) << "the last hearts go at once";
    }
}

// Level 13 as the game builds it, its cars made by the car templates.
class RespawnOnALevel : public LevelScene {
protected:
    static constexpr int kLevel = 13;
    // At 491 m, inside the stretch of 417.8 ... 555.8 m open on both sides; the level's
    // instant-fail volume below it lies on the right.
    static constexpr const char* kPointOverOpenEdge = "RespawnPoint5";

    void SetUp() override {
        LevelScene::SetUp();
        LoadLevel(kLevel, "racer-respawn-level");
    }

    // Moves the physics body and clears both velocities, so that the car does not carry its
    // earlier motion to the new place.
    static void Teleport(Rigidbody& body, const Vector3& at, const Quaternion& rotation) {
        body.SetPosition(at);
        body.SetRotation(rotation);
        body.SetVelocity(Vector3::zero);
        body.SetAngularVelocity(Vector3::zero);
    }

    // Gives the first object straight below within the distance, or null if there is none. The
    // scene keeps ownership of it.
    static const SceneObject* Below(const Vector3& at, float distance) {
        RaycastHit hit;
        if (!Physics::Raycast(at, -Vector3::up, hit, distance)) return nullptr;
        return &hit.collider->sceneObject();
    }
};

TEST_F(RespawnOnALevel, ACarDroppedOffAnOpenEdgeComesBackOntoTheRoadAtItsLastRespawnPoint) {
    GameManager& game = *GameManager::inst;
    game.StartGame();
    RunFrames(2);
    SceneObject& player = game.currentCar->sceneObject();
    auto& body = *player.GetComponent<Rigidbody>();
    auto& respawner = *player.GetComponent<Respawner>();
    const CarCpManager& cp = *player.GetComponent<CarCpManager>();
    ASSERT_TRUE(respawner.deathEffect) << "the template gives every car its puff";
    EXPECT_EQ(&respawner.deathEffect->transform().root(), &player.transform()) << "the clone's own, not the template's";

    // Through its first checkpoint marker, then into a respawn volume beside the open edge.
    const RaceManager& race = *FindComponent<RaceManager>();
    // The race manager holds one checkpoint per car, indexed by the car's number. Touching it sets
    // touchedCheckpoint, and the falling check has no height to measure from until then.
    const Transform& marker = race.checkpointForEachCar[static_cast<size_t>(cp.carNumber)]->transform();
    Teleport(body, marker.position(), marker.rotation());
    RunFrames(3);
    ASSERT_TRUE(cp.touchedCheckpoint);
    const Transform& point = SceneObject::Find(kPointOverOpenEdge)->transform();
    Teleport(body, point.position() + Vector3(0, 0.3f, 0), point.rotation());
    RunFrames(10);
    // Stops the test here on failure, since the drop below makes sense only if the car would
    // return to this point.
    ASSERT_EQ(respawner.respawnPoint.get(), &point);

    // Off the left side, where nothing but the terrain far below holds it.
    const Vector3 beside = point.position() - point.right() * 12.0f + Vector3(0, 0.5f, 0);
    ASSERT_EQ(Below(beside, 40), nullptr) << "no road under the open edge";
    Teleport(body, beside, point.rotation());
    float lowest = beside.y;
    int frames = 0;
    // Runs for at most 600 frames, or ten seconds. The car starts 12 to the side and returns above
    // the point by the lift, so the loop ends once it has come down to within 0.5 of it.
    for (; frames < 600 && Vector3::Distance(player.transform().position(), point.position()) > 0.5f; ++frames) {
        RunFrames(1);
        lowest = std::min(lowest, player.transform().position().y);
    }
    // The check allows 45 where the limit is 50: the height is read after each frame, and by the
    // end of the frame that passes the limit the car may already be back at the point.
    EXPECT_LT(lowest, marker.position().y - 45.0f) << "it did fall";
    ASSERT_LT(frames, 600) << "put back within ten seconds";

    // Three seconds for the car to land and come to rest before its place is judged.
    RunFrames(180);
    const Vector3 settled = player.transform().position();
    // The ray starts 1 above the pivot and is 3 long, so it finds ground down to 2 below the car.
    const SceneObject* under = Below(settled + Vector3(0, 1, 0), 3);
    ASSERT_NE(under, nullptr) << "on something at " << settled.x << ", " << settled.y << ", " << settled.z;
    EXPECT_TRUE(under->CompareTag(Tag::kGround)) << under->name;
    EXPECT_LT(Vector3::Distance(settled, point.position()), 4.0f);
    // An upward part of 0.9 allows a tilt of about 26 degrees, enough for a sloping road but not
    // for a car on its side.
    EXPECT_GT(player.transform().up().y, 0.9f);
}

TEST(VibrationControllerTest, PatternsAndCancelReachTheDeviceAsGiven) {
    std::vector<VibrationCall> calls;
    Device::SetVibrationHookForTests([&](const VibrationCall& call) { calls.push_back(call); });
    VibrationController::Vibrate(250);
    // 3,000,000,000 is more than a signed 32-bit number can hold, so a narrowed duration anywhere
    // on the way would show as a different value.
    VibrationController::Vibrate({0, 100, 50, 3'000'000'000LL}, 1);  // past 32 bits
    VibrationController::Cancel();
    // The hook refers to the local list, so it has to be removed before the test returns.
    Device::SetVibrationHookForTests({});
    // A single buzz fills only the duration and a pattern only the list and the repeat index; the
    // parts a call does not use keep 0, an empty list or -1.
    const std::vector<VibrationCall> expected{{VibrationCall::Kind::Once, 250, {}, -1},
                                              {VibrationCall::Kind::Pattern, 0, {0, 100, 50, 3000000000LL}, 1},
                                              {VibrationCall::Kind::Cancel, 0, {}, -1}};
    EXPECT_EQ(calls, expected);
    EXPECT_TRUE(VibrationController::HasVibrator());
    EXPECT_TRUE(VibrationController::isAndroid());
}

}  // namespace
