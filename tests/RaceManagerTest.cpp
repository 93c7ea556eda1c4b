/*
 * Builds small races and checks how checkpoint crossings change the places, the markers and the
 * distances. BuildRace takes the number of bots and the checkpoint positions; the player's car
 * comes last, so its index equals the number of bots. Cross sends a car through the marker with
 * the given index, and a car reacts only to its own. A crossing raises the car's count, may swap
 * it with the car one place ahead, moves its marker on and then notifies OnComparePos, except at
 * the last checkpoint.
 */
#include "platform/log/LogCapture.h"
#include "race/GameConstants.h"
#include "support/RaceFixture.h"

#include <algorithm>
#include <vector>

using RaceManagerTest = RaceFixture;

// The parameter tells whether the player's car is created before the bots.
class Registration : public RaceFixture, public ::testing::WithParamInterface<bool> {};

// Creation order must not show: in both runs the bots take places 1 to 3 and the player place 4,
// with car numbers counting from 0.
TEST_P(Registration, PlacesBotsFirstAndPlayerLast) {
    RaceManager& race = BuildRace(3, {{0, 0, 10}, {0, 0, 20}}, {.headings = {90}, .playerCreatedFirst = GetParam()});
    ASSERT_EQ(race.totalCars, 4);
    EXPECT_EQ(race.totalCheckpoints, 2);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Car(race, i).carPosition, i + 1);
        EXPECT_EQ(Car(race, i).carNumber, i);
    }
    EXPECT_EQ(race.cars.front()->name, "bot0");
    EXPECT_TRUE(race.cars.back()->CompareTag(Tag::kPlayer));
    // Each car has a marker of its own, matched by index through both name and tag, and all of
    // them wait at the first checkpoint.
    for (int c = 0; c < 4; ++c) {
        SceneObject& marker = *race.checkpointForEachCar[static_cast<size_t>(c)];
        EXPECT_EQ(marker.name, "CP" + std::to_string(c));
        EXPECT_EQ(marker.tag(), "Check" + std::to_string(c));
        EXPECT_NEAR(marker.transform().position().z, 10.0f, 1e-5f) << "every marker starts at checkpoint 0";
        EXPECT_NEAR(marker.transform().eulerAngles().y, 90.0f, 1e-3f) << "facing along checkpoint 0";
    }
}

INSTANTIATE_TEST_SUITE_P(CreationOrder, Registration, ::testing::Values(false, true),
                         [](const auto& testInfo) { return testInfo.param ? "PlayerCreatedFirst" : "BotsCreatedFirst"; });

TEST_F(RaceManagerTest, LevelWithoutBotsTracksThePlayerAlone) {
    RaceManager& race = BuildRace(0, {{0, 0, 10}});
    EXPECT_EQ(race.totalCars, 1);
    EXPECT_EQ(Car(race, 0).carPosition, 1);
}

struct SwapCase {
    const char* name;
    int aheadCrossedBefore;   // crossings of the car in place 3
    int playerCrossedBefore;  // the player's, before the crossing under test
    int playerPlaceAfter;
};

class PositionSwap : public RaceFixture, public ::testing::WithParamInterface<SwapCase> {};

// The crossing adds one to the player's count before the comparison, and a tie does not pass. In
// \"behind\" 2 beats 1 and the player takes place 3; in \"level\" 2 meets 2 and it stays fourth.
TEST_P(PositionSwap, PlayerPassesOnlyACarWithFewerCrossings) {
    // Six checkpoints keep even the fourth crossing of \"farAhead\" short of the last one, which
    // would notify nobody.
    RaceManager& race = BuildRace(3, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}, {0, 0, 50}, {0, 0, 60}});
    CarCpManager& player = Car(race, 3);
    CarCpManager& third = Car(race, 2);
    third.cpCrossed = GetParam().aheadCrossedBefore;
    player.cpCrossed = GetParam().playerCrossedBefore;
    int placeSeen = 0;
    const RaceManager::ComparePos listener = [&] { placeSeen = player.carPosition; };
    RaceManager::OnComparePos.Subscribe(listener);
    Cross(player, race, 3);
    EXPECT_EQ(player.carPosition, GetParam().playerPlaceAfter);
    // The two cars share places 3 and 4, which add up to 7, so one place gives the other.
    EXPECT_EQ(third.carPosition, 7 - GetParam().playerPlaceAfter);
    EXPECT_EQ(placeSeen, GetParam().playerPlaceAfter) << "listeners read the places already updated";
    EXPECT_EQ(Car(race, 0).carPosition, 1);
    EXPECT_EQ(Car(race, 1).carPosition, 2) << "one place per crossing, however far ahead";
}

INSTANTIATE_TEST_SUITE_P(Cases, PositionSwap,
                         ::testing::Values(SwapCase{"behind", 1, 1, 3}, SwapCase{"level", 2, 1, 4},
                                           SwapCase{"farAhead", 0, 3, 3}),
                         [](const auto& testInfo) { return testInfo.param.name; });

// Cars are re-ranked against the car one place ahead, wherever it stands in the car list.
TEST_F(RaceManagerTest, CrossingsKeepEveryPlaceTakenOnce) {
    RaceManager& race = BuildRace(3, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}, {0, 0, 50}});
    // Car 3 climbs to third and then second. Car 2, now fourth, passes car 1 by 1 to 0, and car 1
    // then only draws level at 1 to 1. Car 3 takes the lead with its third crossing, and car 0
    // stays second with 1 against 3.
    for (int car : {3, 3, 2, 1, 3, 0}) {
        Cross(Car(race, car), race, car);
        std::vector<int> places;
        for (int i = 0; i < 4; ++i) places.push_back(Car(race, i).carPosition);
        // Sorted, the places must read 1 to 4, so a place held twice or left empty shows at once.
        std::sort(places.begin(), places.end());
        EXPECT_EQ(places, (std::vector<int>{1, 2, 3, 4})) << "after car " << car << " crossed";
    }
    EXPECT_EQ(Car(race, 3).carPosition, 1);
    EXPECT_EQ(Car(race, 0).carPosition, 2);
    EXPECT_EQ(Car(race, 2).carPosition, 3);
    EXPECT_EQ(Car(race, 1).carPosition, 4) << "level with the car ahead, it stays behind";
}

TEST_F(RaceManagerTest, LeaderCrossingChangesNoPlaceButStillNotifies) {
    RaceManager& race = BuildRace(2, {{0, 0, 10}, {0, 0, 20}});
    int notified = 0;
    RaceManager::OnComparePos.Subscribe([&] { ++notified; });
    // Nobody is ahead of the leader, so there is nothing to compare, yet listeners are still told.
    Cross(Car(race, 0), race, 0);
    EXPECT_EQ(Car(race, 0).carPosition, 1);
    EXPECT_EQ(notified, 1);
}

TEST_F(RaceManagerTest, AnotherCarsMarkerIsIgnored) {
    RaceManager& race = BuildRace(1, {{0, 0, 10}, {0, 0, 20}});
    CarCpManager& player = Car(race, 1);
    // The player is car 1 here, and marker 0 belongs to the bot.
    Cross(player, race, 0);
    EXPECT_EQ(player.cpCrossed, 0);
    EXPECT_FALSE(player.touchedCheckpoint);
}

TEST_F(RaceManagerTest, MarkerMovesOnAndStaysAtTheLastCheckpoint) {
    RaceManager& race = BuildRace(0, {{0, 0, 10}, {5, 0, 20}}, {.headings = {0, 45}});
    CarCpManager& player = Car(race, 0);
    Transform& marker = race.checkpointForEachCar[0]->transform();
    Cross(player, race, 0);
    EXPECT_NEAR(marker.position().x, 5.0f, 1e-5f);
    EXPECT_NEAR(marker.eulerAngles().y, 45.0f, 1e-3f);
    // touchedCheckpoint points at the marker's own transform, which has already moved, so its
    // position is now that of the next checkpoint.
    EXPECT_EQ(player.touchedCheckpoint.get(), &marker);
    int notified = 0;
    // Subscribed after the first crossing, so the counter sees only the last one, which raises the
    // count but notifies nobody.
    RaceManager::OnComparePos.Subscribe([&] { ++notified; });
    Cross(player, race, 0);
    EXPECT_EQ(player.cpCrossed, 2);
    EXPECT_NEAR(marker.position().x, 5.0f, 1e-5f) << "the last crossing leaves the marker in place";
    EXPECT_EQ(notified, 0);
}

TEST_F(RaceManagerTest, AllDistanceIsTheCheckpointChain) {
    BuildRace(0, {{0, 0, 0}, {0, 0, 30}, {40, 0, 30}});
    // The legs are summed: 30 + 40 = 70, where a straight line from first to last would give 50.
    EXPECT_FLOAT_EQ(RaceManager::GetAllDistance(), 70.0f);
}

// The distance grows on the first call after a crossing, by the gap between the car and the place
// its marker has moved to. Here that is 30 from z 0 to 30, then 40 from z 50 to 90, which makes
// 70. Crossings between two calls are not added up one by one.
TEST_F(RaceManagerTest, CurrentDistanceStepsOncePerCrossing) {
    RaceManager& race = BuildRace(0, {{0, 0, 0}, {0, 0, 30}, {0, 0, 60}, {0, 0, 90}});
    CarCpManager& player = Car(race, 0);
    EXPECT_FLOAT_EQ(player.GetCurrentDistance(), 0.0f);
    Cross(player, race, 0);
    // The car is placed after the crossing, so the step is measured from a known point.
    player.transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(player.GetCurrentDistance(), 30.0f);
    player.transform().SetPosition({0, 0, 29});
    EXPECT_FLOAT_EQ(player.GetCurrentDistance(), 30.0f) << "no growth until the next crossing";
    Cross(player, race, 0);
    Cross(player, race, 0);
    player.transform().SetPosition({0, 0, 50});
    EXPECT_FLOAT_EQ(player.GetCurrentDistance(), 70.0f) << "two crossings between calls: one step, to checkpoint 3";
    Cross(player, race, 0);  // past the last checkpoint
    player.transform().SetPosition({0, 0, 0});
    EXPECT_FLOAT_EQ(player.GetCurrentDistance(), 70.0f);
}

// A level file may list no checkpoints: the race runs without markers instead of failing.
TEST_F(RaceManagerTest, NoCheckpointsLeavesTheCarsUnmarked) {
    // Capturing starts before the race is built, because the message is logged while building.
    LogCapture log;
    RaceManager& race = BuildRace(1, {});
    EXPECT_TRUE(log.AnyLineContains("'CheckpointsHolder' has no checkpoints"));
    EXPECT_EQ(race.totalCheckpoints, 0);
    EXPECT_EQ(Car(race, 1).carPosition, 2);
    // The car still has its entry in the list, but the reference is empty and must be tested
    // before use.
    EXPECT_FALSE(race.checkpointForEachCar[0]);
    EXPECT_FLOAT_EQ(RaceManager::GetAllDistance(), 0.0f);
    EXPECT_FLOAT_EQ(Car(race, 1).GetCurrentDistance(), 0.0f);
}

TEST_F(RaceManagerTest, DrivingThroughTheMarkerCountsOnce) {
    RaceManager& race = BuildRace(0, {{0, 0, 10}, {0, 0, 40}});
    CarCpManager& player = Car(race, 0);
    // The box is 4 long and the car moves 10 a second, so the overlap with the marker can last
    // many frames; it must still count as one crossing.
    player.sceneObject().AddComponent<BoxCollider>()->SetSize({2, 1, 4});
    auto* body = player.sceneObject().AddComponent<Rigidbody>();
    body->SetUseGravity(false);
    body->SetVelocity({0, 0, 10});
    RunFrames(60);  // one second: from 0 through the marker at 10, short of the next at 40
    EXPECT_EQ(player.cpCrossed, 1);
    EXPECT_NEAR(race.checkpointForEachCar[0]->transform().position().z, 40.0f, 1e-4f);
}

// Taking a new car from the new-car screen destroys the player's car while the bots race on.
TEST_F(RaceManagerTest, ACarDestroyedMidRaceIsPassedOverWhenOthersCross) {
    RaceManager& race = BuildRace(3, {{0, 0, 10}, {0, 0, 20}, {0, 0, 30}, {0, 0, 40}});
    // Two crossings lift the player past bot 2 and bot 1, which leaves the order bot 0, player,
    // bot 1, bot 2.
    Cross(Car(race, 3), race, 3);
    Cross(Car(race, 3), race, 3);
    ASSERT_EQ(Car(race, 3).carPosition, 2);
    Destroy(race.cars[3].get());
    Destroy(race.cars[0].get());
    // The references in race.cars turn empty once a frame has run. The entries stay, so the other
    // cars keep their indexes.
    RunFrames(1);
    ASSERT_FALSE(race.cars[3]);
    int notified = 0;
    RaceManager::OnComparePos.Subscribe([&] { ++notified; });
    // Bot 1 is third: the car second is gone, so it has no one to pass.
    Cross(Car(race, 1), race, 1);
    EXPECT_EQ(Car(race, 1).carPosition, 3);
    EXPECT_EQ(notified, 1);
    // Bot 2, fourth, passes bot 1 with more crossings.
    Cross(Car(race, 2), race, 2);
    // The crossing before this one only drew level at 1 to 1 and notified without a swap. This one
    // makes it 2 to 1, and the places change.
    Cross(Car(race, 2), race, 2);
    EXPECT_EQ(Car(race, 2).carPosition, 3);
    EXPECT_EQ(Car(race, 1).carPosition, 4);
    EXPECT_EQ(notified, 3);
}
