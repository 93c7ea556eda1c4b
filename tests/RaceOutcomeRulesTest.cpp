/*
 * Checks the race-outcome rules as plain functions, values in and values out, with no scene or
 * save around them. Tables of cases cover the money for a place, the coin bonuses, the draw of a
 * unique car and the choice of the car to grant. The draw is judged by its result and by the marks
 * it logs, so a LogCapture must exist before the call.
 */
#include "platform/log/LogCapture.h"
#include "race/RaceOutcome.h"

#include <gtest/gtest.h>

#include <cctype>
#include <limits>
#include <string>
#include <vector>

namespace {
constexpr int kMax = std::numeric_limits<int>::max();

struct PlaceCase {
    int money;
    int place;
    int paid;
};

class MoneyByPlace : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(MoneyByPlace, ScalesTheLevelMoney) {
    const PlaceCase& c = GetParam();
    EXPECT_EQ(RaceOutcome::MoneyForPlace(c.money, c.place), c.paid);
}

// The fractional factors truncate; places past sixth pay as fourth; the top of the range holds.
INSTANTIATE_TEST_SUITE_P(Places, MoneyByPlace,
                         ::testing::Values(PlaceCase{100, 1, 300}, PlaceCase{100, 2, 200}, PlaceCase{100, 3, 150},
                                           PlaceCase{100, 4, 100}, PlaceCase{100, 5, 75}, PlaceCase{100, 6, 50},
                                           PlaceCase{100, 7, 100}, PlaceCase{100, 0, 100}, PlaceCase{101, 3, 151},
                                           PlaceCase{101, 5, 75}, PlaceCase{15, 3, 22}, PlaceCase{kMax, 1, kMax},
                                           PlaceCase{kMax / 2 + 1, 2, kMax}));

TEST(CoinBonus, FollowsTheCoinsPickedUpAndStopsAtTheTop) {
    struct Case {
        int coins;
        int more;
        int less;
        int moneyOffer;
    };
    // With 7 coins the bonuses are 900 + 3 * 7 = 921 and 300 + 7 = 307, and the offer is 3 * 7 =
    // 21. At kMax the exact results would not fit an int, so all three must stay at kMax.
    for (const Case c : {Case{0, 900, 300, 0}, Case{7, 921, 307, 21}, Case{kMax, kMax, kMax, kMax}}) {
        EXPECT_EQ(RaceOutcome::MoreCoins(c.coins), c.more) << c.coins;
        EXPECT_EQ(RaceOutcome::LessCoins(c.coins), c.less) << c.coins;
        EXPECT_EQ(RaceOutcome::MoreMoneyOffer(c.coins), c.moneyOffer) << c.coins;
    }
}

const std::vector<std::string> kUniqueCars{"car11", "car12", "car13", "car14", "car15", "car16", "car17", "car18"};

struct OfferCase {
    const char* what;
    std::vector<std::string> won;
    bool oddDisplay;
    int cursor;
    std::string offered;
    int cursorAfter;
    // Last mark the log must hold, or null when none of the three may appear.
    const char* lastMark;
};

class UniqueCarDraw : public ::testing::TestWithParam<OfferCase> {};

TEST_P(UniqueCarDraw, OffersOnOddDisplaysFromTheCursor) {
    const OfferCase& c = GetParam();
    LogCapture log;
    const RaceOutcome::UniqueCarOffer offer = RaceOutcome::OfferUniqueCar(kUniqueCars, c.won, c.oddDisplay, c.cursor);
    EXPECT_EQ(offer.car, c.offered);
    EXPECT_EQ(offer.cursor, c.cursorAfter);
    // The marks say how far the offer got; each one implies those before it.
    const std::string marks[] = {"AGA1", "AGA2", "AGA3"};
    // With a lastMark of AGA2, AGA1 and AGA2 must be there and AGA3 must not; the flag drops only
    // after the matching mark has been checked.
    bool reached = c.lastMark != nullptr;
    for (const std::string& mark : marks) {
        EXPECT_EQ(log.Contains(mark), reached) << mark;
        if (reached && mark == c.lastMark) reached = false;
    }
}

// Offering the car at the cursor moves the cursor one past it: 0 gives car11 and 1. When that car
// is already won, the cursor stops on the car shown instead: 3 is car14, so car15 is offered and
// the cursor is 4, not 5.
INSTANTIATE_TEST_SUITE_P(
    Offers, UniqueCarDraw,
    ::testing::Values(OfferCase{"first", {}, true, 0, "car11", 1, "AGA3"},
                      OfferCase{"even display", {}, false, 0, "", 0, nullptr},
                      OfferCase{"next after a skipped one", {}, true, 1, "car12", 2, "AGA3"},
                      OfferCase{"on a won car the cursor stays on the one shown",
                                {"car11", "car12", "car13", "car14"}, true, 3, "car15", 4, "AGA2"},
                      OfferCase{"past the list starts over", {}, true, 8, "", 0, "AGA1"},
                      OfferCase{"below the list starts over", {}, true, -1, "", 0, "AGA1"},
                      OfferCase{"every car won", kUniqueCars, true, 2, "", 2, nullptr},
                      OfferCase{"none left after the cursor", {"car17", "car18"}, true, 6, "", 6, "AGA2"}),
    [](const ::testing::TestParamInfo<OfferCase>& param) {
        std::string name;
        // GoogleTest wants only letters, digits and underscores in a case name, so the spaces are
        // replaced.
        for (const char ch : std::string(param.param.what)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST(UniqueCarGrant, ThePicturedCarWhileItIsStillToWinElseTheFirst) {
    struct Case {
        std::vector<std::string> won;
        std::string offered;
        std::string granted;
    };
    // The offered name counts only while it is in the list and not yet won; otherwise the first
    // car still to win is granted, and nothing once all eight are won.
    const Case cases[] = {{{}, "car12", "car12"},
                          {{}, "", "car11"},
                          {{"car12"}, "car12", "car11"},
                          {{}, "not a unique car", "car11"},
                          {{"car11", "car12"}, "car15", "car15"},
                          {kUniqueCars, "car12", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(RaceOutcome::UniqueCarToGrant(kUniqueCars, c.won, c.offered), c.granted) << c.offered;
}
}  // namespace
