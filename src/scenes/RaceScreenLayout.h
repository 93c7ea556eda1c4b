#pragma once

#include "platform/core/Math.h"
#include "scenes/ScreenWidgets.h"

// Where the race screen's groups sit, in reference pixels of the 1080 x 1920 portrait screen.
// The canvas keeps the whole reference height in sight, so a landscape window only adds room
// at the sides: each group is anchored to the corner or edge it belongs to and moves out with
// it. The builder places the widgets from here, and the layout check reads the same table.
namespace RaceScreenLayout {

// A widget's anchor (also its pivot), its distance from that point and its size.
struct Placement {
    Vector2 anchor;
    Vector2 offset;
    Vector2 size;
};

// Kept clear between a group and the screen's edge.
constexpr float kMargin = 40.0f;
constexpr float kBottom = ScreenWidgets::kAboveBanner;

// The top bar: level, progress bar and live position, along the top edge.
constexpr Placement kTopBar{{0.5f, 1.0f}, {0.0f, -kMargin}, {1000.0f, 130.0f}};
// Top left under the bar: the coin wallet on the start screen, this level's coins in the race.
constexpr Placement kCoinBox{{0.0f, 1.0f}, {kMargin, -200.0f}, {290.0f, 100.0f}};
// Top right under the bar.
constexpr Placement kHearts{{1.0f, 1.0f}, {-kMargin, -200.0f}, {294.0f, 90.0f}};
constexpr Placement kSkipButton{{1.0f, 1.0f}, {-kMargin, -320.0f}, {220.0f, 100.0f}};
// Bottom left, over the banner's strip.
constexpr Placement kSpeedometer{{0.0f, 0.0f}, {kMargin, kBottom}, {320.0f, 170.0f}};
// Bottom right, a column of three with 20 between them.
constexpr float kPowerUpSide = 170.0f;
constexpr float kPowerUpStep = kPowerUpSide + 20.0f;
constexpr Placement kShieldButton{{1.0f, 0.0f}, {-kMargin, kBottom}, {kPowerUpSide, kPowerUpSide}};
constexpr Placement kRocketButton{{1.0f, 0.0f}, {-kMargin, kBottom + kPowerUpStep}, {kPowerUpSide, kPowerUpSide}};
constexpr Placement kNitroButton{{1.0f, 0.0f}, {-kMargin, kBottom + 2 * kPowerUpStep}, {kPowerUpSide, kPowerUpSide}};

// The start screen. Its buttons keep off every place a race button takes when the race HUD
// replaces it: CARS where the speedometer comes, SETTINGS in the middle, which the race leaves
// to the road.
// The prompt stays over the race HUD until the first touch, so it keeps between the screen's
// middle and the power-up column, and above the column's top, even at its pulse's largest.
constexpr Placement kTapToPlay{{0.5f, 0.5f}, {0.0f, -40.0f}, {640.0f, 130.0f}};
constexpr Placement kTutorial{{0.5f, 0.5f}, {0.0f, -200.0f}, {640.0f, 130.0f}};
constexpr Placement kPointer{{0.5f, 0.5f}, {0.0f, -360.0f}, {120.0f, 120.0f}};
constexpr Placement kCarsButton{{0.0f, 0.0f}, {kMargin, kBottom}, {300.0f, 130.0f}};
constexpr Placement kSettingsButton{{0.5f, 0.0f}, {0.0f, kBottom}, {300.0f, 130.0f}};
constexpr Placement kCountdown{{0.5f, 0.5f}, {0.0f, 280.0f}, {520.0f, 420.0f}};
// The prompt's dark rim, so its white stays readable over the road's white stripe.
constexpr float kPromptOutline = 6.0f;

// The in-race car shop: its panel along the bottom, BACK and GARAGE in the top corners, clear
// of the panel's own buttons.
constexpr Placement kShopPanel{{0.5f, 0.0f}, {0.0f, 230.0f}, {1060.0f, 700.0f}};
constexpr Placement kShopBackButton{{0.0f, 1.0f}, {kMargin, -kMargin}, {240.0f, 110.0f}};
constexpr Placement kShopGarageButton{{1.0f, 1.0f}, {-kMargin, -kMargin}, {320.0f, 110.0f}};

// Every placement above, for checks that walk them all.
constexpr Placement kAll[] = {kTopBar,     kCoinBox,     kHearts,      kSkipButton,   kSpeedometer,
                              kShieldButton, kRocketButton, kNitroButton, kTapToPlay,    kTutorial,
                              kPointer,    kCarsButton,  kSettingsButton, kCountdown, kShopPanel,
                              kShopBackButton, kShopGarageButton};

}  // namespace RaceScreenLayout
