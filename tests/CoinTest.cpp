/*
 * Runs coins, track decorations and the tap effect frame by frame and checks where things move,
 * turn and fade. The coin tests place coins by their distance from a settled car and read the
 * purse that the race manager holds. The decoration tests need only a bare engine, while one test
 * drives a car along a loaded level to follow coins through to the counter on screen.
 */
#include "economy/Money.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/core/Find.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/WaypointCircuit.h"
#include "support/LevelScene.h"
#include "support/MiniRace.h"
#include "ui/UIManager.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/input/ScriptedInput.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "track/Animate.h"
#include "track/ArrowWithEffect.h"
#include "track/Coin.h"
#include "track/Destoryer.h"
#include "track/VentController.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Unscaled seconds. At the race's time scale of 1.5 a frame is 0.025 s of game time.
constexpr float kFrame = 1.0f / 60.0f;

struct PullCase {
    float l;
    float speed;
};

class CoinPullSpeed : public ::testing::TestWithParam<PullCase> {};

// Coins near a settled player's car, with the level's coin purse.
class Coins : public MiniRace {
protected:
    void SetUp() override {
        MiniRace::SetUp();
        WriteSave(1, 0);
        // The callback puts an empty purse on the manager, and Purse() reads its amount back
        // through coinsOnLevel.
        GameManager& manager = LoadRace(0, [](GameManager& m) {
            m.coinsOnLevel = m.sceneObject().scene().CreateSceneObject("Wallets")->AddComponent<Money>(
                Money::MoneyType::CoinsOnLevel, 0, false);
        });
        game = &manager;
        // Half a second for the car to come to rest; if it were still moving, the distances set up
        // by AddCoin would drift.
        RunFrames(30);
    }

    Vector3 CarPosition() const { return game->currentCar->transform().position(); }

    // The offset is in world axes and is added to the car's position at this moment. The coin does
    // not follow if the car moves later.
    Coin& AddCoin(const Vector3& offset) {
        SceneObject* object = SceneObject::Create("Coin");
        object->transform().SetPosition(CarPosition() + offset);
        return *object->AddComponent<Coin>();
    }

    int Purse() const { return game->coinsOnLevel->Amount(); }

    GameManager* game = nullptr;
};

}  // namespace

TEST_P(CoinPullSpeed, FollowsTheMagnetCurve) {
    EXPECT_NEAR(Coin::PullSpeed(GetParam().l), GetParam().speed, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Distances, CoinPullSpeed,
                         ::testing::Values(PullCase{5.0f, 0.0f}, PullCase{4.0f, 5.85f}, PullCase{2.5f, 18.0f},
                                           PullCase{2.0f, 24.77f}, PullCase{1.0f, 55.4f},
                                           // Beyond the range a picked coin is pushed away.
                                           PullCase{7.5f, -18.0f}));

TEST_F(Coins, PickedCoinFliesAtThePullSpeedAndStopsSpinning) {
    Coin& coin = AddCoin({0.0f, 0.0f, 4.0f});
    RunFrames(1);
    EXPECT_TRUE(coin.picked);
    const float moved = 4.0f - Vector3::Distance(coin.transform().position(), CarPosition());
    // At 4 units the pull is about 5.85 units a second, so one frame of 0.025 s brings the coin
    // some 0.146 closer.
    EXPECT_NEAR(moved, Coin::PullSpeed(4.0f) * kFrame * 1.5f, 0.02f);
    const Quaternion before = coin.transform().rotation();
    RunFrames(1);
    // A coin still spinning would have turned 4.5 degrees in this frame.
    EXPECT_LT(Quaternion::Angle(before, coin.transform().rotation()), 1e-3f);
}

TEST_F(Coins, CoinPassedAtSixUnitsKeepsSpinningWhereItIs) {
    Coin& coin = AddCoin({6.0f, 0.0f, 0.0f});
    const Vector3 start = coin.transform().position();
    RunFrames(20);
    EXPECT_FALSE(coin.picked);
    EXPECT_NEAR(Vector3::Distance(coin.transform().position(), start), 0.0f, 1e-4f);
    // 180 degrees a second of game time: 20 frames at 1/60 s and time scale 1.5 turn it 90.
    EXPECT_NEAR(coin.transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(Purse(), 0);
}

TEST_F(Coins, ASpinningCoinGoesOnRoundPastAFullTurnAndFromWhereverItWasTurnedTo) {
    Coin& coin = AddCoin({6.0f, 0.0f, 0.0f});
    RunFrames(100);
    EXPECT_NEAR(coin.transform().eulerAngles().y, 90.0f, 0.5f) << "450 degrees are a turn and a quarter";
    // The spin must add to the current rotation: 10 plus 90 gives 100. An angle counted privately
    // from the start would give 180 here. The tilt of 30 must survive, so the turn is about the
    // vertical axis.
    coin.transform().SetEulerAngles({0.0f, 10.0f, 30.0f});
    RunFrames(20);
    EXPECT_NEAR(coin.transform().eulerAngles().y, 100.0f, 0.5f);
    EXPECT_NEAR(coin.transform().eulerAngles().z, 30.0f, 0.5f);
}

TEST_F(Coins, CoinOnTheCarIsGrabbedInItsFirstFrameAndTwoAddTwo) {
    // Held as Ref because the coins are destroyed during the test; a plain reference could not be
    // asked whether its coin still exists.
    Ref<Coin> first = &AddCoin({0.1f, 0.0f, 0.2f});
    Ref<Coin> second = &AddCoin({-0.2f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(Purse(), 2);
    RunFrames(1);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
}

TEST_F(Coins, ACoinThatCatchesAFastCarIsCountedWhenItReachesIt) {
    auto* body = game->currentCar->sceneObject().GetComponent<Rigidbody>();
    // Keeps physics from moving the car, so that its path is just the steps set in the loop.
    body->SetIsKinematic(true);
    Ref<Coin> coin = &AddCoin({0.0f, 0.0f, -1.0f});
    // Half a unit a frame away from the coin: it lands on the car, which is gone again by the
    // next frame.
    for (int frame = 0; frame < 40 && coin; ++frame) {
        const Vector3 ahead = CarPosition() + Vector3(0.0f, 0.0f, 0.5f);
        // Body and transform get the same position, so physics and code reading the transform
        // agree on where the car is.
        body->SetPosition(ahead);
        game->currentCar->transform().SetPosition(ahead);
        RunFrames(1);
    }
    // The loop ends when the coin is gone or after 40 frames, so a live handle here means it was
    // not collected in that time.
    EXPECT_FALSE(coin) << "still riding along with the car";
    EXPECT_EQ(Purse(), 1);
}

TEST_F(Coins, PickedCoinLeftBehindIsPushedAwayAndNeverSpinsAgain) {
    // Just inside the 5 units at which the pull falls to zero: near enough to be picked, too
    // weakly pulled to arrive in one frame.
    Coin& coin = AddCoin({0.0f, 0.0f, 4.9f});
    RunFrames(1);
    ASSERT_TRUE(coin.picked);
    // The car drives off: the coin, now 7 units away, is pushed further.
    coin.transform().SetPosition(CarPosition() + Vector3(0.0f, 0.0f, 7.0f));
    RunFrames(1);
    // Past 5 units the pull speed is negative, so the distance has to grow. The coin stays picked,
    // which keeps it from spinning again.
    EXPECT_GT(Vector3::Distance(coin.transform().position(), CarPosition()), 7.0f);
    EXPECT_TRUE(coin.picked);
}

TEST_F(Coins, CoinsFillThePurseOnlyWhileThereIsACar) {
    // Saved while the car exists, since CarPosition reads it through currentCar. AddCoin does the
    // same, so the coin below is built by hand.
    const Vector3 where = CarPosition();
    Destroy(&game->currentCar->sceneObject());
    RunFrames(1);
    ASSERT_FALSE(game->currentCar);
    SceneObject* object = SceneObject::Create("Coin");
    object->transform().SetPosition(where);
    Coin& coin = *object->AddComponent<Coin>();
    RunFrames(5);
    EXPECT_FALSE(coin.picked);
    EXPECT_EQ(Purse(), 0);
}

using Decorations = EngineTest;

TEST_F(Decorations, ArrowChaseTakesOneStepPerFrameEvenInLongFrames) {
    SceneObject* row = SceneObject::Create("ArrowRow");
    auto* chase = row->AddComponent<ArrowWithEffect>();
    chase->normal = {1, 1, 1, 1};
    chase->hilighted = {1, 0.5f, 0, 1};
    auto material = std::make_shared<Material>();
    for (int i = 0; i < 3; ++i)
        chase->arrows.emplace_back(row->CreateChild("Arrow")->AddComponent<MeshRenderer>(nullptr, material));
    // Lists the arrows that are lit, told by green: 1 in the normal colour, 0.5 in the highlight,
    // with 0.9 as the dividing line.
    const auto lit = [&] {
        std::vector<int> out;
        for (size_t i = 0; i < chase->arrows.size(); ++i)
            if (chase->arrows[i]->material().color.g < 0.9f) out.push_back(static_cast<int>(i));
        return out;
    };
    RunFrames(1, 1.0f);  // a frame of 1 s: one step, not three
    // The counter moves before painting, so the first step lights arrow 1. Arrow 0 comes round
    // only after arrow 2.
    EXPECT_EQ(chase->counter, 1);
    EXPECT_EQ(lit(), std::vector<int>{1});
    RunFrames(1, 1.0f);
    EXPECT_EQ(lit(), std::vector<int>{2});
    RunFrames(1, 1.0f);
    EXPECT_EQ(lit(), std::vector<int>{0});
    // The timer starts again from a full step; the rest of the long frame is not carried over.
    EXPECT_FLOAT_EQ(chase->timeCount, ArrowWithEffect::kStepTime);
    // The shared material is never changed: each arrow paints its own.
    EXPECT_FLOAT_EQ(material->color.g, 1.0f);
}

TEST_F(Decorations, VentTurnsAboutItsOwnZAndDestoryerRemovesItsObject) {
    SceneObject* vent = SceneObject::Create("Vent");
    // Turned sideways first, so that its own z axis differs from the world's and a turn about the
    // wrong one shows.
    vent->transform().SetRotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    vent->AddComponent<VentController>()->_speed = 60.0f;
    Ref<SceneObject> gone = SceneObject::Create("EditorOnly");
    gone->AddComponent<Destoryer>();
    RunFrames(10);
    // 10 frames of 1/60 s at time scale 1 turn it 10 degrees about its own forward.
    const Quaternion expected = Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(0.0f, 0.0f, 10.0f);
    EXPECT_LT(Quaternion::Angle(vent->transform().rotation(), expected), 0.05f);
    EXPECT_FALSE(gone);
}

namespace {
class CoinLevel : public LevelScene {};
}  // namespace

TEST_F(CoinLevel, ARowDrivenThroughFillsThePurseAndTheHudCounter) {
    LoadLevel(1, "racer-coin-level");
    GameManager& game = *GameManager::inst;
    ASSERT_TRUE(game.hasCoins);
    game.StartGame();
    game._uiManager->ShowGameplay(false, false);
    const auto* route = FindComponent<WaypointCircuit>();
    auto* body = game.currentCar->sceneObject().GetComponent<Rigidbody>();
    body->SetIsKinematic(true);
    // Level 1's first row: ten coins on the line from 150 m, 4 m apart.
    for (float along = 140.0f; along <= 200.0f; along += 1.0f) {
        // One metre a frame, from 10 m before the first coin to 14 m past the last, which lies at
        // 150 + 9 * 4 = 186 m.
        body->SetPosition(route->GetRoutePosition(along));
        game.currentCar->transform().SetPosition(route->GetRoutePosition(along));
        RunFrames(1);
    }
    RunFrames(2);
    EXPECT_EQ(game.coinsOnLevel->Amount(), 10);
    EXPECT_EQ(game._uiManager->coinsOnLevelCount->text, "10");
    // The text could be right on a hidden panel, so the counter's parent has to be active as well.
    EXPECT_TRUE(game._uiManager->coinsOnLevelCount->transform().parent()->sceneObject().activeInHierarchy());
}

TEST_F(Decorations, ATapOnTheObjectThroughTheMainCameraJoltsItAndFadesItOut) {
    // As in a race: queries skip triggers, the tap volume is one, and another trigger (a
    // checkpoint's) stands between the camera and the object.
    Physics::SetQueriesHitTriggers(false);
    SceneObject* cameraObject = SceneObject::Create("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0.0f, 0.0f, -10.0f});
    cameraObject->AddComponent<Camera>();
    SceneObject* checkpoint = SceneObject::Create("Checkpoint");
    checkpoint->transform().SetPosition({0.0f, 0.0f, -5.0f});
    auto* gate = checkpoint->AddComponent<BoxCollider>();
    // Wide enough to cover the line from the camera at z -10 to the object at 0, so the tap has to
    // get past it.
    gate->SetSize({20.0f, 20.0f, 0.5f});
    gate->SetIsTrigger(true);
    const auto place = [](const char* name, float x) {
        SceneObject* object = SceneObject::Create(name);
        object->transform().SetPosition({x, 0.0f, 0.0f});
        auto* volume = object->AddComponent<BoxCollider>();
        volume->SetSize({2.0f, 2.0f, 2.0f});
        volume->SetIsTrigger(true);
        object->AddComponent<MeshRenderer>(nullptr, std::make_shared<Material>());
        object->AddComponent<Animate>();
        return object->GetComponent<MeshRenderer>();
    };
    MeshRenderer* tapped = place("Tapped", 0.0f);
    // Its volume spans x from 5 to 7, clear of the line through the screen's centre, so it must
    // stay untouched.
    MeshRenderer* beside = place("Beside", 6.0f);
    ScriptedInput& finger = Input::UseSource<ScriptedInput>();
    RunFrames(2);
    const Vector2 centre{Screen::width * 0.5f, Screen::height * 0.5f};
    finger.TouchDown(0, centre);
    // The release is set for two frames ahead, so the finger is seen down before it lifts.
    finger.TouchUp(0, Time::frameCount + 2);
    RunFrames(6);
    EXPECT_GT(Quaternion::Angle(tapped->transform().rotation(), Quaternion::identity), 1.0f) << "the jolt";
    // With the 6 frames above, a little over a second for the fade to finish.
    RunFrames(70);
    EXPECT_FLOAT_EQ(tapped->alpha(), 0.0f);
    EXPECT_TRUE(tapped->sceneObject().activeSelf()) << "it stays, unseen";
    EXPECT_FLOAT_EQ(beside->alpha(), 1.0f);
}
