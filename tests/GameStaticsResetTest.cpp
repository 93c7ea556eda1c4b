/*
 * Fills the game's static values and event listeners with leftovers, resets the engine and checks
 * that each is back at its starting value.
 */
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "garage/Shop.h"
#include "race/Finish.h"
#include "race/GameManager.h"
#include "race/StartCounter.h"
#include "tracking/RaceManager.h"
#include "ui/GotMoneyCounter.h"
#include "vehicle/InputSystem.h"

#include <gtest/gtest.h>

// A test that leaves the game's shared state behind must not change what the next test sees.
TEST(GameStaticsReset, EngineResetClearsTheGamesSharedState) {
    // Starts from a clean engine, so leftovers from an earlier test cannot mix with the values set
    // here.
    Engine::Get().Reset();
    SceneObject* marker = SceneObject::Create("Marker");
    InputSystem::vert = 0.7f;
    InputSystem::hor = -0.4f;
    InputSystem::gear = -1.0f;
    InputSystem::handbreake = 1.0f;
    StartCounter::carsIsStart = true;
    GameManager::carCount = 5;
    RaceManager::checkpointPositions.emplace_back(&marker->transform());
    int raised = 0;
    // Both listeners hold a reference to the local counter. If they outlived the reset, the two
    // Invoke calls at the end would raise it to 2.
    RaceManager::OnComparePos.Subscribe([&raised] { ++raised; });
    Finish::OnDetectEventPlayer.Subscribe([&raised] { ++raised; });

    Engine::Get().Reset();

    EXPECT_EQ(InputSystem::vert, 0.0f);
    EXPECT_EQ(InputSystem::hor, 0.0f);
    // The gear rests at 1, not 0 like the other inputs, and the test sets it to -1 so the change
    // back shows.
    EXPECT_EQ(InputSystem::gear, 1.0f);
    EXPECT_EQ(InputSystem::handbreake, 0.0f);
    EXPECT_FALSE(StartCounter::carsIsStart);
    EXPECT_EQ(GameManager::carCount, 0);
    EXPECT_TRUE(RaceManager::checkpointPositions.empty());
    EXPECT_FALSE(GameManager::inst);
    EXPECT_FALSE(Finish::instance);
    EXPECT_FALSE(GotMoneyCounter::instance);
    EXPECT_FALSE(Shop::inst);
    RaceManager::OnComparePos.Invoke();
    Finish::OnDetectEventPlayer.Invoke();
    EXPECT_EQ(raised, 0) << "listeners of the last run are gone";
}
