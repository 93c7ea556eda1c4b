/*
 * Checks which buttons GarageButtons::For offers, given whether the car is owned, its place in the
 * list and the list's length. Each row of the table pairs those inputs with the expected flags,
 * built by Owned or ForSale, and runs as its own named test.
 */
#include "garage/GarageButtons.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct ButtonsCase {
    const char* name;
    bool owned;
    int carIndex;
    std::size_t carCount;
    GarageButtons shown;
};

class GarageButtonsShown : public ::testing::TestWithParam<ButtonsCase> {};

TEST_P(GarageButtonsShown, FollowWhetherTheCarIsOwnedAndWhereItStands) {
    const ButtonsCase c = GetParam();
    const GarageButtons shown = GarageButtons::For(c.owned, c.carIndex, c.carCount);
    EXPECT_EQ(shown.buy, c.shown.buy);
    EXPECT_EQ(shown.select, c.shown.select);
    EXPECT_EQ(shown.paint, c.shown.paint);
    EXPECT_EQ(shown.upgrades, c.shown.upgrades);
    EXPECT_EQ(shown.previous, c.shown.previous);
    EXPECT_EQ(shown.next, c.shown.next);
}

// Flags left out here, such as buy, keep their defaults, so an owned car expects no buy button.
constexpr GarageButtons Owned(bool previous, bool next) {
    return {.select = true, .paint = true, .upgrades = true, .previous = previous, .next = next};
}
constexpr GarageButtons ForSale(bool previous, bool next) { return {.buy = true, .previous = previous, .next = next}; }

std::string CaseName(const ::testing::TestParamInfo<ButtonsCase>& param) { return param.param.name; }

// With 3 cars, index 0 has no previous car and index 2 no next one; a lone car has neither.
INSTANTIATE_TEST_SUITE_P(
    Cars, GarageButtonsShown,
    ::testing::Values(ButtonsCase{"OwnedFirst", true, 0, 3, Owned(false, true)},
                      ButtonsCase{"ForSaleBetween", false, 1, 3, ForSale(true, true)},
                      ButtonsCase{"ForSaleLast", false, 2, 3, ForSale(true, false)},
                      ButtonsCase{"OwnedAlone", true, 0, 1, Owned(false, false)}),
    CaseName);

}  // namespace
