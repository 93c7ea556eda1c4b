/*
 * Tests the finish line by handing it the colliders of cars in a chosen order, then checks the
 * places announced, the parking, the end of steering and the camera's flight. The fixture supplies
 * three slots, a player and three bots, and notes finishCount whenever the player's event is
 * raised. Arrive calls OnTriggerEnter directly to keep the order exact; the last test leaves the
 * crossing to the physics. Parking and the flight take game time, so their results are read after
 * frames have run.
 */
#include "platform/camera/FollowCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "race/Finish.h"
#include "race/FinishPositionController.h"
#include "race/GameConstants.h"
#include "race/GameManager.h"
#include "support/EngineTest.h"
#include "tracking/CarCollition.h"
#include "tracking/CarCpManager.h"
#include "ui/UIManager.h"
#include "vehicle/Car.h"

#include <map>
#include <string>
#include <vector>

namespace {

constexpr size_t kSlots = 3;

// A closed box 2 wide, 1 high and 4 long, standing on the object's origin. The loops vary z
// fastest and x slowest, so a corner's index is 4 for positive x, plus 2 for the top, plus 1 for
// the front: index 5 is (1, 0, 2). The triangle list depends on that order.
CollisionMesh BoxHull() {
    CollisionMesh hull;
    for (float x : {-1.0f, 1.0f})
        for (float y : {0.0f, 1.0f})
            for (float z : {-2.0f, 2.0f}) hull.vertices.push_back({x, y, z});
    hull.indices = {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7, 0, 4, 1, 1, 4, 5,
                    2, 3, 6, 3, 7, 6, 0, 2, 4, 2, 6, 4, 1, 5, 3, 3, 5, 7};
    return hull;
}

// A finish line with three parking slots and the camera viewpoint, the race controller reduced
// to what the line reads of it, and cars made like the game's: tag, body, hull and Car marker
// on the root.
class FinishLine : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Scene& scene = Engine::Get().activeScene();
        // Registered before any object is given one of these tags.
        scene.AddTag(Tag::kBot);
        scene.AddTag("Rocket");

        SceneObject* line = SceneObject::Create("Finish");
        auto* volume = line->AddComponent<BoxCollider>();
        volume->SetIsTrigger(true);
        volume->SetSize({20, 4, 4});
        line->AddComponent<MeshRenderer>(MeshFactory::Box({20, 4, 4}), std::make_shared<Material>());
        finish = line->AddComponent<Finish>();
        for (size_t i = 0; i < kSlots; ++i) {
            SceneObject* slot = line->CreateChild("FinishPosition" + std::to_string(i));
            // The slots stand at x 12, 17 and 22, outside the volume, which ends at x 10. The
            // quarter turn differs from the heading the cars start with, so the check of the
            // parked heading means something.
            slot->transform().SetPosition({12.0f + 5.0f * static_cast<float>(i), 0, 20});
            slot->transform().SetEulerAngles({0, 90, 0});
            finish->positions.emplace_back(slot->AddComponent<FinishPositionController>());
        }
        SceneObject* moveTo = SceneObject::Create("moveTo");
        moveTo->transform().SetPosition({0, 10, -20});
        SceneObject* lookAt = SceneObject::Create("lookAt");
        lookAt->transform().SetPosition({15, 0, 20});
        finish->moveTo = &moveTo->transform();
        finish->lookAt = &lookAt->transform();

        SceneObject* view = SceneObject::Create("Main Camera");
        view->SetTag("MainCamera");
        view->AddComponent<Camera>();
        follow = view->AddComponent<FollowCamera>();

        SceneObject* controller = SceneObject::Create("GameManager");
        // Switched off before the component is added, so the controller's own start-up stays out
        // of the test. That is why inst is filled in by hand and StartGame is called directly.
        controller->SetActive(false);
        game = controller->AddComponent<GameManager>();
        GameManager::inst = game;
        game->touchControl = SceneObject::Create("TouchControl");
        game->StartGame();

        SceneObject* player = MakeCar("player", "Player");
        game->currentCar = player->AddComponent<CarCollition>();
        cars["player"] = player;
        for (const char* bot : {"bot0", "bot1", "bot2"}) cars[bot] = MakeCar(bot, "Bot");

        // Noted while the event is being raised. The number is that of the cars ahead, so 2 stands
        // for third place.
        Finish::OnDetectEventPlayer.Subscribe([this] { placesAnnounced.push_back(finish->finishCount); });
    }
    void TearDown() override {
        EngineTest::TearDown();
    }

    // Starts the car at z -30, well short of the volume's near face at z -2, so nothing crosses
    // until a test makes it. Without gravity it also stays at its height while frames run.
    static SceneObject* MakeCar(const std::string& name, const std::string& tag) {
        SceneObject* car = SceneObject::Create(name);
        car->SetTag(tag);
        car->transform().SetPosition({0, 0, -30});
        car->AddComponent<Rigidbody>()->SetUseGravity(false);
        auto* hull = car->AddComponent<MeshCollider>();
        hull->SetConvex(true);
        hull->SetMesh(BoxHull());
        if (tag == "Bot") car->AddComponent<Car>();
        car->AddComponent<CarCpManager>();
        return car;
    }

    // Uses the hull on the car's root, the object that carries the tag. An unknown name throws
    // from at().
    void Arrive(const std::string& name) { finish->OnTriggerEnter(*cars.at(name)->GetComponent<MeshCollider>()); }
    Vector3 SlotPosition(size_t i) const { return finish->positions[i]->transform().position(); }
    // Parking takes Finish::kParkTime seconds of game time.
    static void ParkingEnds() { RunFrames(Finish::kParkTime * 60 + 10); }

    Ref<Finish> finish;
    Ref<FollowCamera> follow;
    Ref<GameManager> game;
    std::map<std::string, Ref<SceneObject>> cars;
    std::vector<int> placesAnnounced;
};

// finishCount is the number of cars ahead of the player: bot0, bot1, player gives 2.
struct ArrivalCase {
    const char* name;
    std::vector<std::string> order;
    int finishCount;
};

class FinishArrivals : public FinishLine, public ::testing::WithParamInterface<ArrivalCase> {};

TEST_P(FinishArrivals, OrderGivesThePlaceAndSlotsGoOutInTurn) {
    const ArrivalCase& c = GetParam();
    for (const std::string& car : c.order) Arrive(car);

    // A single entry, because the bots in the order park without raising the player's event.
    EXPECT_EQ(placesAnnounced, std::vector<int>{c.finishCount});
    ASSERT_EQ(finish->cars.size(), c.order.size());
    for (size_t i = 0; i < c.order.size(); ++i)
        EXPECT_EQ(&finish->cars[i]->sceneObject(), cars.at(c.order[i]).get()) << "arrival " << i;

    ParkingEnds();
    for (size_t i = 0; i < c.order.size(); ++i) {
        SCOPED_TRACE(c.order[i]);
        SceneObject& car = *cars.at(c.order[i]);
        EXPECT_FALSE(finish->positions[i]->isFree);
        EXPECT_LT(Vector3::Distance(car.transform().position(), SlotPosition(i)), 0.01f) << "parked in slot " << i;
        EXPECT_LT(Quaternion::Angle(car.transform().rotation(), finish->positions[i]->transform().rotation()), 0.5f)
            << "facing the slot's heading";
        // With a kinematic body and its hull switched off, the parked car no longer takes part in
        // collisions with later arrivals.
        EXPECT_TRUE(car.GetComponent<Rigidbody>()->isKinematic());
        EXPECT_FALSE(car.GetComponent<MeshCollider>()->enabled());
        if (car.CompareTag(Tag::kBot)) {
            EXPECT_FALSE(car.GetComponent<CarCpManager>()->isTarget) << "no rocket aims at it";
        }
    }
    // bot2 is in none of the orders, which makes it the bot that has not finished.
    EXPECT_TRUE(cars.at("bot2")->GetComponent<CarCpManager>()->isTarget) << "a bot still racing stays a target";
}

INSTANTIATE_TEST_SUITE_P(Orders, FinishArrivals,
                         ::testing::Values(ArrivalCase{"TwoBotsFirst", {"bot0", "bot1", "player"}, 2},
                                           ArrivalCase{"PlayerFirst", {"player", "bot0", "bot1"}, 0},
                                           ArrivalCase{"PlayerBetween", {"bot1", "player", "bot0"}, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(FinishLine, PlayerReEntryAnnouncesTheSamePlaceAgain) {
    SceneObject* bumper = cars.at("player")->CreateChild("Bumper");
    auto* bumperCollider = bumper->AddComponent<BoxCollider>();
    Arrive("bot0");
    Arrive("player");
    finish->OnTriggerEnter(*bumperCollider);
    // Slots 0 and 1 went to bot0 and the player, so slot 2 is the one a second parking would have
    // taken.
    EXPECT_TRUE(finish->positions[2]->isFree) << "an untagged collider of the car parks nothing";
    Arrive("player");
    // One bot is ahead, hence 1 each time. The bumper and the second hull entry both raise the
    // event again, but neither raises the count.
    EXPECT_EQ(placesAnnounced, (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(finish->cars.size(), 2u) << "each car is counted once";
}

TEST_F(FinishLine, PlayerFinishStopsTheSteeringAndFliesTheCameraToItsViewpoint) {
    SceneObject* effects = SceneObject::Create("Fireworks");
    auto* fireworks = effects->AddComponent<ParticleSystem>();
    // Stopped first, so that fireworks playing later can only have been started by the finish.
    fireworks->Stop();
    finish->effectsOnEnd.emplace_back(fireworks);
    RunFrames(1);
    EXPECT_FALSE(finish->sceneObject().GetComponent<MeshRenderer>()->enabled()) << "the volume is invisible";
    ASSERT_FALSE(fireworks->isPlaying());

    Arrive("player");
    EXPECT_FALSE(game->gameStarted);
    EXPECT_FALSE(game->touchControl->activeSelf());
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(fireworks->isPlaying());

    // The flight time at sixty frames a second, with five frames to spare.
    RunFrames(Finish::kCameraFlightTime * 60 + 5);
    const Transform& view = follow->transform();
    EXPECT_LT(Vector3::Distance(view.position(), finish->moveTo->position()), 0.01f);
    const Vector3 towards = Vector3(finish->lookAt->position() - view.position()).normalized();
    // A dot product above 0.999 allows about 2.5 degrees between the two directions.
    EXPECT_GT(Vector3::Dot(view.forward(), towards), 0.999f) << "the camera looks at the finish viewpoint";
}

TEST_F(FinishLine, ABotFinishingLeavesThePlayerDriving) {
    Arrive("bot0");
    EXPECT_TRUE(placesAnnounced.empty());
    EXPECT_TRUE(game->gameStarted);
    EXPECT_TRUE(game->touchControl->activeSelf());
    EXPECT_TRUE(follow->enabled());
}

TEST_F(FinishLine, ARocketReachingTheLineIsDestroyed) {
    SceneObject* rocket = SceneObject::Create("Rocket");
    rocket->SetTag("Rocket");
    auto* body = rocket->AddComponent<SphereCollider>();
    // The Ref shows that the rocket is gone, which the raw pointer could not.
    const Ref<SceneObject> handle = rocket;
    finish->OnTriggerEnter(*body);
    RunFrames(1);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(finish->cars.empty());
    EXPECT_TRUE(finish->positions[0]->isFree);
}

TEST_F(FinishLine, ACarBeyondTheLastSlotStopsWhereItCrossed) {
    SceneObject& late = *cars.at("player");
    late.transform().SetPosition({0, 0, 1});
    // Gives the car a speed to lose: if it were not stopped, the thirty frames below would carry
    // it 10 units further.
    late.GetComponent<Rigidbody>()->SetVelocity({0, 0, 20});
    for (const char* bot : {"bot0", "bot1", "bot2"}) Arrive(bot);
    LogCapture log;
    Arrive("player");

    EXPECT_TRUE(log.AnyLineContains("no free parking slot for 'player'"));
    // The lack of a slot does not cost the player the place: three bots are ahead, so 3 is still
    // announced.
    EXPECT_EQ(placesAnnounced, std::vector<int>{3});
    auto* body = late.GetComponent<Rigidbody>();
    EXPECT_TRUE(body->isKinematic());
    EXPECT_EQ(body->velocity(), Vector3::zero);
    RunFrames(30);
    EXPECT_LT(Vector3::Distance(late.transform().position(), {0, 0, 1}), 0.01f);
}

TEST_F(FinishLine, DrivingIntoTheVolumeCountsAsCrossing) {
    SceneObject& player = *cars.at("player");
    // The hull reaches 2 units ahead of the origin, so the nose is at z -4 and the volume begins
    // at z -2. At 10 units per second they meet after about a fifth of a second, well within the
    // sixty frames.
    player.transform().SetPosition({0, 0, -6});
    player.GetComponent<Rigidbody>()->SetVelocity({0, 0, 10});
    RunFrames(60);
    EXPECT_EQ(placesAnnounced, std::vector<int>{0});
}

}  // namespace
