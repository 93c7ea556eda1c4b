/*
 * Plays short races of bumps and instant fails against HeartLoss and checks the outcome, the
 * hearts left and whether the race is lost after each event. One HeartLoss and one heart count
 * live through a whole case, so each event meets the state the earlier ones left, and their order
 * matters.
 */
#include "race/HeartLoss.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Outcome = HeartLoss::Outcome;

// What happens and what must hold right after it. The time matters to a bump alone, since
// InstantFail is not given one.
struct Event {
    enum Kind { Bump, InstantFail } kind;
    double at;  // real seconds
    int heartsAfter;
    Outcome outcome;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
struct LossCase {
    const char* name;
    int hearts;
    std::vector<Event> events;
};

class HeartLossRule : public ::testing::TestWithParam<LossCase> {};

TEST_P(HeartLossRule, TakesHeartsAsTheRaceGoes) {
    const LossCase& c = GetParam();
    HeartLoss loss;
    int hearts = c.hearts;
    for (const Event& e : c.events) {
        SCOPED_TRACE(std::string(e.kind == Event::Bump ? "bump" : "instant fail") + " at " + std::to_string(e.at));
        // Both calls lower the hearts in place, so the count carries over to the next event.
        const Outcome outcome = e.kind == Event::Bump ? loss.Bump(hearts, e.at) : loss.InstantFail(hearts);
        EXPECT_EQ(outcome, e.outcome);
        EXPECT_EQ(hearts, e.heartsAfter);
        EXPECT_EQ(loss.raceLost(), hearts == 0);
    }
}

constexpr double kGrace = HeartLoss::kGrace;

// The grace ends exactly at kGrace: a bump 0.01 s earlier is free, one on the mark costs a heart.
// That free bump does not start the grace again, or the next would be free too. Zero hearts alone
// do not mean a lost race either: a level begun with none still reports RaceLost on its first
// bump, and Nothing comes only after that.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeartLossRule,
    ::testing::Values(
        LossCase{"ThreeBumpsApartTakeThreeHeartsAndTheLastLoses",
                 3,
                 {{Event::Bump, 0.0, 2, Outcome::HeartLost},
                  {Event::Bump, 2.0, 1, Outcome::HeartLost},
                  {Event::Bump, 4.0, 0, Outcome::RaceLost}}},
        LossCase{"ABumpWithinTheGraceOfALostHeartCostsNothing",
                 3,
                 {{Event::Bump, 0.0, 2, Outcome::HeartLost},
                  {Event::Bump, 0.0, 2, Outcome::Nothing},
                  {Event::Bump, kGrace - 0.01, 2, Outcome::Nothing},
                  {Event::Bump, kGrace, 1, Outcome::HeartLost}}},
        LossCase{"NothingCountsOnceTheRaceIsLost",
                 1,
                 {{Event::Bump, 0.0, 0, Outcome::RaceLost},
                  {Event::Bump, 10.0, 0, Outcome::Nothing},
                  {Event::InstantFail, 11.0, 0, Outcome::Nothing}}},
        LossCase{"AnInstantFailTakesEveryHeartLeftEvenInTheGrace",
                 3,
                 {{Event::Bump, 0.0, 2, Outcome::HeartLost}, {Event::InstantFail, 0.5, 0, Outcome::RaceLost}}},
        LossCase{"AnInstantFailWithAllHeartsLeft", 3, {{Event::InstantFail, 0.0, 0, Outcome::RaceLost}}},
        LossCase{"ALevelStartingWithNoHeartsLosesOnTheFirstBump", 0, {{Event::Bump, 0.0, 0, Outcome::RaceLost}}}),
    [](const ::testing::TestParamInfo<LossCase>& param) { return std::string(param.param.name); });

}  // namespace
