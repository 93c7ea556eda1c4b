/*
 * Plays the power-ups in a small simulated race and checks their effect on the cars, the buttons,
 * the saved stock and the collision layers. Tests that need stock write it to Preferences, then
 * Load builds the race, a press goes through GameManager or UIManager, and frames are stepped
 * until the effect has run its course. Effect lengths are compared in game time, so frame counts
 * come from FramesFor. Rocket target choice is tested apart from flight, with hand-placed cars.
 */
#include "platform/core/Find.h"
#include "race/Finish.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/log/LogCapture.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "race/GameConstants.h"
#include "scenes/PowerUpTemplates.h"
#include "support/MiniRace.h"
#include "track/PathFollower.h"
#include "track/RocketController.h"
#include "track/ShieldScript.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Load copies this into manager.bonusTime, so the length of an effect and the frame counts derived
// from it stay in step.
constexpr float kBonusTime = 1.0f;
// Frames of 1/60 s at the race's time scale that make `seconds` of game time, and one more.
int FramesFor(float seconds) { return static_cast<int>(seconds / (kRaceTimeScale / 60.0f)) + 2; }

class PowerUps : public MiniRace {
protected:
    // Builds a race with the given number of bots, the power-up templates, the short bonus time
    // and an open route. It does not touch the power-up stock, so a test seeds that itself.
    GameManager& Load(int bots) {
        WriteSave(1, 0);
        GameManager& manager = LoadRace(bots, [](GameManager& m) {
            PowerUpTemplates::Build(m.sceneObject().scene(), m);
            for (const Ref<SceneObject>& bot : m.botCars) bot->SetLayerRecursively(PhysicsLayer::kFirstBot);
            m.bonusTime = kBonusTime;
        });
        PowerUpTemplates::SetShieldLayers();
        // A road with two ends, as a level's route is, so the start points up the road.
        auto* route = FindComponent<WaypointCircuit>();
        // The flag has to change before Refresh, so that the refresh works from the open route.
        route->closed = false;
        route->Refresh();
        return manager;
    }

    static SceneObject& Button(const Ref<UI::Button>& button) { return button->sceneObject(); }
    // The badges are found by child order: child 0 carries the stock count, child 1 the advert.
    // Reordering a button's children would swap them in these tests.
    static SceneObject& StockBadge(SceneObject& button) { return button.transform().GetChild(0).sceneObject(); }
    static SceneObject& AdvertBadge(SceneObject& button) { return button.transform().GetChild(1).sceneObject(); }
    // Reads the count from the stock badge. The true flag asks for inactive children too, because
    // the label is also read from a button that a press has just hidden.
    static std::string Label(SceneObject& button) {
        return StockBadge(button).GetComponentInChildren<UI::Text>(true)->text;
    }

    // Finds the rocket through its controller and returns null when the scene has none.
    static SceneObject* FiredRocket() {
        RocketController* rocket = FindComponent<RocketController>();
        return rocket ? &rocket->sceneObject() : nullptr;
    }

    struct Shot {
        GameManager& manager;
        SceneObject& target;  // the first bot, ahead of the player once the cars have settled
        // Held as a Ref because tests check it after the rocket is destroyed, when it must read as
        // false; a plain pointer would dangle.
        Ref<SceneObject> rocket;
    };
    // A race with `bots` bots and one rocket in stock, fired once the cars stand still.
    Shot FireAtTheFirstBot(int bots) {
        Preferences::SetInt("Rocket", 1);
        GameManager& manager = Load(bots);
        RunFrames(20);
        manager.ShootRocket(&Button(manager._uiManager->rocketButton));
        // The rocket is looked up straight after the shot without running a frame, so ShootRocket
        // has to create it within the call.
        return {manager, *manager.carCloneList[0], FiredRocket()};
    }
};

struct StockCase {
    int stock;
    bool fires;
    int stockAfter;
    // Follows the stock that is left, not whether the press fired: from 1 the press fires, leaves
    // 0, and the advert badge already shows.
    bool advertShown;
};

class PowerUpPress : public PowerUps, public ::testing::WithParamInterface<StockCase> {};

}  // namespace

// The press goes through UIManager, which is given no button here, and the last check confirms
// that manager.nitroButton is the button whose badges were read.
TEST_P(PowerUpPress, PressSpendsOneOrOffersTheAdvert) {
    const StockCase& c = GetParam();
    Preferences::SetInt("Nitro", c.stock);
    GameManager& manager = Load(0);
    // Shows the race buttons first, so a nitro button found inactive afterwards was hidden by the
    // press.
    manager._uiManager->ShowGameplay(false, false);
    SceneObject& button = Button(manager._uiManager->nitroboosterButton);
    auto* engine = manager.currentCar->sceneObject().GetComponent<VehicleController>();
    const float torque = engine->fullTorqueOverAllWheels;
    LogCapture log;

    manager._uiManager->ApplyNitro();

    // The fallback of 99 matches no expected stock, so a missing key fails the check instead of
    // passing as 0.
    EXPECT_EQ(Preferences::GetInt("Nitro", 99), c.stockAfter);
    EXPECT_EQ(button.activeSelf(), !c.fires);
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque + (c.fires ? manager.nitroPower : 0.0f));
    EXPECT_EQ(AdvertBadge(button).activeSelf(), c.advertShown);
    EXPECT_EQ(StockBadge(button).activeSelf(), !c.advertShown);
    if (c.fires) {
        EXPECT_EQ(Label(button), std::to_string(c.stockAfter));
    }
    // This scene has no rewarded advert object, so the log line is the trace that an advert was
    // asked for. It must appear exactly when the press did not fire.
    EXPECT_EQ(log.AnyLineContains("no RewardedNitro in the scene"), !c.fires);
    EXPECT_EQ(manager.nitroButton.get(), &button);
}

INSTANTIATE_TEST_SUITE_P(Stocks, PowerUpPress,
                         ::testing::Values(StockCase{3, true, 2, false}, StockCase{1, true, 0, true},
                                           StockCase{0, false, 0, true}, StockCase{-2, false, -2, true}));

// Two is added to the stored number as it is, so -3 becomes -1 and is not raised to zero first.
// The stock badge replaces the advert badge even when the result is still negative.
TEST_F(PowerUps, RewardAddsTwoAndShowsTheStockBadge) {
    const std::pair<int, int> cases[] = {{0, 2}, {-3, -1}, {5, 7}};
    for (const auto& [before, after] : cases) {
        Preferences::SetInt("Rocket", before);
        GameManager& manager = Load(0);
        SceneObject& button = Button(manager._uiManager->rocketButton);
        // No press yet: the buttons stored at the race's start take the reward.
        manager.RocketRewarded();
        EXPECT_EQ(Preferences::GetInt("Rocket", 0), after) << before;
        EXPECT_TRUE(StockBadge(button).activeSelf()) << before;
        EXPECT_FALSE(AdvertBadge(button).activeSelf()) << before;
        EXPECT_EQ(Label(button), std::to_string(after)) << before;
    }
}

TEST_F(PowerUps, NitroRaisesTorqueTopSpeedAndTrailsForTheBonusTimeThenRestoresThem) {
    Preferences::SetInt("Nitro", 2);
    GameManager& manager = Load(0);
    auto* engine = manager.currentCar->sceneObject().GetComponent<VehicleController>();
    // Torque and top speed are read before the press, so the end of the test checks a return to
    // the car's own figures.
    const float torque = engine->fullTorqueOverAllWheels;
    const float topSpeed = engine->topSpeed;
    SceneObject& button = Button(manager._uiManager->nitroboosterButton);
    manager.ApplyNitro(&button);
    EXPECT_FLOAT_EQ(engine->topSpeed, topSpeed + 75.0f);
    EXPECT_TRUE(engine->trailsEnabled());
    // Stops four frames short of FramesFor, when the boost must still hold, and the four frames
    // further down carry it past the end. FramesFor rounds down and adds two, so the end of the
    // bonus time falls inside that window.
    RunFrames(FramesFor(kBonusTime) - 4);
    // The boost is pinned to 8000 here, while PowerUpPress takes it from manager.nitroPower, so a
    // change to nitroPower has to be matched in this file.
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque + 8000.0f);
    EXPECT_FALSE(button.activeSelf());
    RunFrames(4);
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque);
    EXPECT_FLOAT_EQ(engine->topSpeed, topSpeed);
    EXPECT_FALSE(engine->trailsEnabled());
    EXPECT_TRUE(button.activeSelf());
}

TEST_F(PowerUps, AButtonStaysHiddenAndFiresNothingWhileItsEffectRuns) {
    Preferences::SetInt("Nitro", 3);
    GameManager& manager = Load(0);
    UIManager& ui = *manager._uiManager;
    auto* engine = manager.currentCar->sceneObject().GetComponent<VehicleController>();
    const float torque = engine->fullTorqueOverAllWheels;
    SceneObject& nitro = Button(ui.nitroboosterButton);
    manager.ApplyNitro(&nitro);
    // The countdown ends after the press and shows the race HUD.
    ui.ShowGameplay(false, false);
    // ShowGameplay brings back the other two buttons but has to leave out the one whose effect is
    // still running.
    EXPECT_FALSE(nitro.activeSelf());
    EXPECT_TRUE(Button(ui.rocketButton).activeSelf());
    EXPECT_TRUE(Button(ui.invisibilityButton).activeSelf());
    // Calls the handler directly although the button is hidden, so ApplyNitro itself must refuse.
    // The first press took the stock from 3 to 2; this one must neither spend a unit nor raise the
    // torque again.
    manager.ApplyNitro(&nitro);
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque + 8000.0f) << "stacked";
    EXPECT_EQ(Preferences::GetInt("Nitro", 0), 2);
    RunFrames(FramesFor(kBonusTime));
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque);
    ui.ShowGameplay(false, false);
    EXPECT_TRUE(nitro.activeSelf());
    manager.ApplyNitro(&nitro);
    EXPECT_FLOAT_EQ(engine->fullTorqueOverAllWheels, torque + 8000.0f) << "fires again once it has ended";
}

namespace {
// Progress along the route decides who is ahead, and position decides who is nearest. They are set
// independently so that a case can make the two disagree.
struct Candidate {
    const char* tag;
    float progress;
    Vector3 position;
    // False marks a bot that has finished, which must not be aimed at.
    bool isTarget = true;
};

struct TargetCase {
    const char* name;
    std::vector<Candidate> cars;
    int chosen;  // index into cars, -1 for none
};

class RocketTarget : public PowerUps, public ::testing::WithParamInterface<TargetCase> {};
}  // namespace

// The player has progress 50 and the controller stands at z = 100. In NearestOfTwoAhead the bots
// at z = 60 and z = 90 are 40 and 10 units away with progress 60 and 90, so both are ahead and the
// second is chosen.
TEST_P(RocketTarget, NearestBotAheadOfThePlayer) {
    GameManager& manager = Load(0);
    // Distances count from the controller's own object, not from the player's car.
    manager.transform().SetPosition({0.0f, 0.0f, 100.0f});
    SceneObject& player = manager.currentCar->sceneObject();
    player.GetComponent<WaypointProgressTracker>()->progressDistance = 50.0f;
    std::vector<Ref<SceneObject>> cars;
    for (const Candidate& c : GetParam().cars) {
        SceneObject* car = SceneObject::Create("car");
        car->SetTag(c.tag);
        car->transform().SetPosition(c.position);
        car->AddComponent<CarCpManager>()->isTarget = c.isTarget;
        car->AddComponent<WaypointProgressTracker>()->progressDistance = c.progress;
        cars.emplace_back(car);
    }
    // The player goes last, so the indexes in the case still fit the list. It must not be chosen
    // itself: in NoBotAhead it is the sole entry.
    cars.emplace_back(&player);
    const Ref<Transform> chosen = manager.GetClosestEnemy(cars, player);
    if (GetParam().chosen < 0)
        EXPECT_FALSE(chosen);
    else
        EXPECT_EQ(chosen.get(), &cars[static_cast<size_t>(GetParam().chosen)]->transform());
}

// In NearerBotBehindNeverChosen the bot 1 unit away has progress 40, below the player's 50, so the
// one 30 units away with 120 wins. A bot level at 50 is refused too, so ahead means strictly
// greater. In the tie both bots are 5 units away and list order decides.
INSTANTIATE_TEST_SUITE_P(
    Choices, RocketTarget,
    ::testing::Values(
        TargetCase{"NearestOfTwoAhead", {{"Bot", 60, {0, 0, 60}}, {"Bot", 90, {0, 0, 90}}}, 1},
        TargetCase{"TieGoesToTheEarlier", {{"Bot", 80, {5, 0, 100}}, {"Bot", 70, {-5, 0, 100}}}, 0},
        TargetCase{"NearerBotBehindNeverChosen", {{"Bot", 40, {0, 0, 99}}, {"Bot", 120, {0, 0, 130}}}, 1},
        TargetCase{"LevelWithThePlayerIsNotAhead", {{"Bot", 50, {0, 0, 100}}}, -1},
        TargetCase{"FinishedBotSkipped", {{"Bot", 90, {0, 0, 100}, false}, {"Bot", 200, {0, 0, 200}}}, 1},
        TargetCase{"OnlyBots", {{"Untagged", 90, {0, 0, 100}}}, -1}, TargetCase{"NoBotAhead", {}, -1}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(PowerUps, RocketFliesTheRouteThrowsTheBotUpAndPutsItBehindThePlayer) {
    auto [manager, target, rocket] = FireAtTheFirstBot(2);
    // The second bot is the control: the explosion must leave it within 1 unit of where it stood.
    SceneObject& other = *manager.carCloneList[1];
    const Vector3 otherStart = other.transform().position();
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->GetComponent<RocketController>()->target.get(), &target.transform());

    RunFrames(1);
    // On the route (x = 0), above the road.
    EXPECT_NEAR(rocket->transform().position().x, 0.0f, 0.01f);
    EXPECT_GT(rocket->transform().position().y, 1.0f);
    // The peak is tracked frame by frame, since a single look at the end could find the bot
    // already falling back.
    float highest = target.transform().position().y;
    for (int i = 0; i < 30; ++i) {
        RunFrames(1);
        highest = std::max(highest, target.transform().position().y);
    }
    EXPECT_GT(highest, 2.5f) << "the target was not thrown up";
    EXPECT_TRUE(SceneObject::Find("Explosion(Clone)"));
    // The whole delay is waited out after the 30 frames, so a hit at any point during them has
    // been followed by the put-back. The rocket lives until then, which is why it is checked for
    // absence only now.
    RunFrames(FramesFor(RocketController::kPutBackDelay));
    const Transform& player = manager.currentCar->transform();
    EXPECT_LT(target.transform().position().z, player.position().z - 6.0f);
    EXPECT_FALSE(rocket);
    EXPECT_LT(Vector3::Distance(other.transform().position(), otherStart), 1.0f);
}

TEST_F(PowerUps, ATouchedBotThatIsNotTheTargetOnlySetsOffTheTargetsExplosion) {
    auto [manager, target, rocket] = FireAtTheFirstBot(2);
    SceneObject& touched = *manager.carCloneList[1];
    const Vector3 touchedStart = touched.transform().position();
    ASSERT_TRUE(rocket);
    // The trigger handler is called by hand with the other bot's collider, so the test does not
    // depend on the flight path. The target must still be thrown up, while the touched bot's
    // height changes by less than 0.5.
    rocket->GetComponent<RocketController>()->OnTriggerEnter(*touched.GetComponent<Collider>());
    RunFrames(12);
    EXPECT_GT(target.transform().position().y, 2.0f);
    EXPECT_LT(std::abs(touched.transform().position().y - touchedStart.y), 0.5f);
}

TEST_F(PowerUps, RocketVanishesWhenItsTargetFinishes) {
    auto [manager, target, rocket] = FireAtTheFirstBot(1);
    // The tests use this flag for a finished bot; GetClosestEnemy skips such bots as well.
    target.GetComponent<CarCpManager>()->isTarget = false;
    const float height = target.transform().position().y;
    RunFrames(10);
    // The rocket being gone is not enough, as a hit also ends it. The bot's steady height and the
    // absence of an explosion tell vanishing from hitting.
    EXPECT_FALSE(rocket);
    EXPECT_NEAR(target.transform().position().y, height, 0.2f);
    EXPECT_FALSE(SceneObject::Find("Explosion(Clone)"));
}

TEST_F(PowerUps, OnAHitTheWholeRocketIsHiddenAndStaysWhereItWas) {
    auto [manager, target, rocket] = FireAtTheFirstBot(1);
    RunFrames(1);
    rocket->GetComponent<RocketController>()->OnTriggerEnter(*target.GetComponent<Collider>());
    RunFrames(1);
    // Taken one frame after the hit. The target is thrown up during the next 20 frames, so a
    // rocket still following it would leave this spot.
    const Vector3 hitAt = rocket->transform().position();
    RunFrames(20);
    ASSERT_TRUE(rocket) << "still waiting to put the target back";
    // A mesh counts as hidden when its renderer is off or its object is inactive, so either way of
    // hiding passes. The smoke has to be inactive as an object.
    for (const MeshRenderer* part : rocket->GetComponentsInChildren<MeshRenderer>(true))
        EXPECT_FALSE(part->enabled() && part->sceneObject().activeInHierarchy()) << part->sceneObject().name;
    for (const ParticleSystem* smoke : rocket->GetComponentsInChildren<ParticleSystem>(true))
        EXPECT_FALSE(smoke->sceneObject().activeInHierarchy()) << "the smoke trail";
    EXPECT_LT(Vector3::Distance(rocket->transform().position(), hitAt), 0.01f) << "chasing the target";
}

TEST_F(PowerUps, TheFinishLineRemovesARocketWithOrWithoutATarget) {
    for (const int bots : {0, 1}) {
        SCOPED_TRACE(bots ? "a target far ahead" : "no target");
        Preferences::SetInt("Rocket", 1);
        GameManager& manager = Load(bots);
        // Far ahead, so the rocket never comes near enough to home in.
        if (bots) manager.carCloneList[0]->transform().SetPosition(manager.currentCar->transform().position() + Vector3(0.0f, 0.0f, 150.0f));
        SceneObject* line = SceneObject::Create("Finish");
        // The line is 40 units ahead and the bot, when there is one, 150, so the rocket meets the
        // line long before its target.
        line->transform().SetPosition(manager.currentCar->transform().position() + Vector3(0.0f, 0.0f, 40.0f));
        auto* volume = line->AddComponent<BoxCollider>();
        // The box reaches 5 units above and below the car's height, which leaves room for a rocket
        // flying above the road.
        volume->SetSize({30.0f, 10.0f, 0.5f});
        volume->SetIsTrigger(true);
        line->AddComponent<Finish>();
        RunFrames(2);
        manager.ShootRocket(&Button(manager._uiManager->rocketButton));
        Ref<SceneObject> rocket = FiredRocket();
        ASSERT_TRUE(rocket);
        RunFrames(60);
        EXPECT_FALSE(rocket);
    }
}

TEST_F(PowerUps, ShieldPassesThroughABotThenLeavesTheCarOnTheLeavingLayer) {
    Preferences::SetInt("Shield", 1);
    GameManager& manager = Load(1);
    RunFrames(20);
    manager.StartGame();
    SceneObject& player = manager.currentCar->sceneObject();
    // Builds a chain of car, first child, part and deeper. The shield's layer has to reach the
    // first three, while the deepest keeps the layer 3 it is given here, so the change stops two
    // levels below the car.
    SceneObject* deep = player.transform().GetChild(0).sceneObject().CreateChild("part")->CreateChild("deeper");
    deep->SetLayer(3);
    LogCapture log;
    manager.ApplyInvisibility(&Button(manager._uiManager->invisibilityButton));
    EXPECT_EQ(player.layer(), PhysicsLayer::kShield);
    EXPECT_EQ(player.transform().GetChild(0).sceneObject().layer(), PhysicsLayer::kShield);
    EXPECT_EQ(deep->transform().parent()->sceneObject().layer(), PhysicsLayer::kShield);
    EXPECT_EQ(deep->layer(), 3);
    ShieldScript* shield = FindComponent<ShieldScript>();
    ASSERT_TRUE(shield);

    // A bot parked in the lane ahead: the shielded car drives straight through it.
    SceneObject& bot = *manager.carCloneList[0];
    auto* botBody = bot.GetComponent<Rigidbody>();
    botBody->SetPosition(player.transform().position() + Vector3(0.0f, 0.0f, 8.0f));
    // A kinematic body is not pushed away, so if the layers still collided the bot would hold the
    // car up instead of sliding ahead of it.
    botBody->SetIsKinematic(true);
    auto* body = player.GetComponent<Rigidbody>();
    for (int i = 0; i < 30; ++i) {
        // Sideways speed is held at 0 and forward speed at 15 on each frame, while the vertical
        // part is left to the physics.
        body->SetVelocity({0.0f, body->velocity().y, 15.0f});
        RunFrames(1);
    }
    // The car starts 8 units behind the bot and must end more than 3 beyond it, so it has to cover
    // over 11 units.
    EXPECT_GT(player.transform().position().z, bot.transform().position().z + 3.0f);
    EXPECT_LT(Vector3::Distance(shield->transform().position(), player.transform().position()), 0.01f);

    // The 30 driving frames have already used up part of the bonus time, so this full count runs
    // past its end.
    RunFrames(FramesFor(kBonusTime));
    // The car does not return to kPlayer but stays on kShieldLeaving, which must collide just as
    // kPlayer does; the next test checks that pair by pair.
    EXPECT_EQ(player.layer(), PhysicsLayer::kShieldLeaving);
    EXPECT_EQ(player.transform().GetChild(0).sceneObject().layer(), PhysicsLayer::kShieldLeaving);
    EXPECT_FALSE(FindComponent<ShieldScript>());
    EXPECT_TRUE(log.Contains("ok"));
    EXPECT_TRUE(Button(manager._uiManager->invisibilityButton).activeSelf());
}

TEST_F(PowerUps, ShieldLayersSkipBotsAndTrapsAndTheLeavingLayerActsAsThePlayers) {
    Load(0);
    for (const int layer : {PhysicsLayer::kFirstBot, PhysicsLayer::kTrap, PhysicsLayer::kObstacle})
        EXPECT_TRUE(Physics::GetIgnoreLayerCollision(PhysicsLayer::kShield, layer)) << layer;
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(PhysicsLayer::kShield, 0));
    for (int layer = 0; layer < 32; ++layer) {
        // The leaving layer paired with itself is left out, and the other 31 layers must give the
        // same answer as for the player.
        if (layer == PhysicsLayer::kShieldLeaving) continue;
        EXPECT_EQ(Physics::GetIgnoreLayerCollision(PhysicsLayer::kShieldLeaving, layer),
                  Physics::GetIgnoreLayerCollision(PhysicsLayer::kPlayer, layer))
            << layer;
    }
}

