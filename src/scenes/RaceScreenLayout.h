#pragma once

#include "platform/core/Math.h"
#include "scenes/ScreenPlacement.h"
#include "scenes/ScreenWidgets.h"

// Where everything on the race screen sits, in reference pixels of the 1080 x 1920 portrait
// screen. The canvas keeps the whole reference height in sight, so a landscape window only adds
// room at the sides: each group is anchored to the corner or edge it belongs to and moves out
// with it. The builder places the widgets from here, and the layout check reads the same table.
namespace RaceScreenLayout {

// Kept clear between a group and the screen's edge.
inline constexpr float kMargin = 40.0f;
inline constexpr float kBottom = ScreenWidgets::kAboveBanner;

// The top bar: level, progress bar and live position, along the top edge.
inline constexpr Placement kTopBar{"TopBar", Anchor::kTopCentre, {0.0f, -kMargin}, {1000.0f, 130.0f}};
namespace TopBar {
inline constexpr Placement kLevelBox{"LevelBox", Anchor::kLeftMiddle, {0.0f, 0.0f}, {290.0f, 130.0f}};
inline constexpr Placement kProgressBarFrame{"ProgressBarFrame", Anchor::kCentre, {0.0f, 0.0f}, {360.0f, 56.0f}};
inline constexpr Placement kPositionBox{"PositionBox", Anchor::kRightMiddle, {0.0f, 0.0f}, {290.0f, 130.0f}};
// Between a box and its words, and between the progress bar's frame and its fill.
inline constexpr float kTextInset = 16.0f;
inline constexpr float kBarInset = 8.0f;
inline constexpr int kTextSize = 64;
}  // namespace TopBar

// Top left under the bar: the coin wallet on the start screen, this level's coins in the race.
inline constexpr Placement kCoinsOnLevelBox{"CoinsOnLevelBox", Anchor::kTopLeft, {kMargin, -200.0f}, {290.0f, 100.0f}};
inline constexpr Placement kCoinBox = Renamed(kCoinsOnLevelBox, "CoinBox");
// Inside either box: the coin sign, then its count.
namespace CoinCounter {
inline constexpr Placement kCoin{"Coin", Anchor::kLeftMiddle, {14.0f, 0.0f}, {76.0f, 76.0f}};
inline constexpr Placement kCount{"Count", Anchor::kLeftMiddle, {104.0f, 0.0f}, {172.0f, 80.0f}, 64};
}  // namespace CoinCounter
// The two signs, told apart on the screen: a single coin for this level's, a stack for the wallet.
inline constexpr Placement kCoinsOnLevelCoin = CoinCounter::kCoin;
inline constexpr Placement kWalletCoin = CoinCounter::kCoin;

// Top right under the bar.
inline constexpr Placement kHearts{"Hearts", Anchor::kTopRight, {-kMargin, -200.0f}, {294.0f, 90.0f}};
namespace Hearts {
inline constexpr Placement kHeart{"Heart", Anchor::kTopLeft, {0.0f, 0.0f}, {90.0f, 90.0f}};
inline constexpr float kSpacing = 12.0f;
}  // namespace Hearts
inline constexpr Placement kSkipButton{"SkipButton", Anchor::kTopRight, {-kMargin, -320.0f}, {220.0f, 100.0f}};

// Bottom left, over the banner's strip.
inline constexpr Placement kSpeedometer{"Speedometer", Anchor::kBottomLeft, {kMargin, kBottom}, {320.0f, 170.0f}};
namespace Speedometer {
inline constexpr Placement kSpeedText{"SpeedText", Anchor::kTopCentre, {0.0f, -14.0f}, {290.0f, 90.0f}, 64};
inline constexpr Placement kSpeedBarFrame{"SpeedBarFrame", Anchor::kBottomCentre, {0.0f, 22.0f}, {290.0f, 44.0f}};
inline constexpr float kBarInset = 7.0f;
}  // namespace Speedometer

// Bottom right, a column of three with 20 between them.
inline constexpr float kPowerUpSide = 170.0f;
inline constexpr float kPowerUpStep = kPowerUpSide + 20.0f;
inline constexpr Placement kShieldButton{
    "ShieldButton", Anchor::kBottomRight, {-kMargin, kBottom}, {kPowerUpSide, kPowerUpSide}};
inline constexpr Placement kRocketButton{
    "RocketButton", Anchor::kBottomRight, {-kMargin, kBottom + kPowerUpStep}, {kPowerUpSide, kPowerUpSide}};
inline constexpr Placement kNitroButton{
    "NitroButton", Anchor::kBottomRight, {-kMargin, kBottom + 2 * kPowerUpStep}, {kPowerUpSide, kPowerUpSide}};
// On each power-up button's top right corner, overhanging it: the stock left, or in its place
// the advert sign offering one more.
namespace PowerUp {
inline constexpr Placement kStock{"Stock", Anchor::kTopRight, {6.0f, 6.0f}, {70.0f, 70.0f}};
inline constexpr float kCountInset = 10.0f;
inline constexpr int kCountSize = 44;
inline constexpr Placement kAdvert{"Advert", Anchor::kTopRight, {6.0f, 6.0f}, {76.0f, 76.0f}};
}  // namespace PowerUp

// The start screen. Its buttons keep off every place a race button takes when the race HUD
// replaces it: CARS where the speedometer comes, SETTINGS in the middle, which the race leaves
// to the road.
// The prompt stays over the race HUD until the first touch, so it keeps between the screen's
// middle and the power-up column, and above the column's top, even at its pulse's largest.
inline constexpr Placement kTapToPlay{"TapToPlay", Anchor::kCentre, {0.0f, -40.0f}, {640.0f, 130.0f}, 110};
inline constexpr Placement kTutorial{"Tutorial", Anchor::kCentre, {0.0f, -200.0f}, {640.0f, 130.0f}, 56};
inline constexpr Placement kPointer{"Pointer", Anchor::kCentre, {0.0f, -360.0f}, {120.0f, 120.0f}};
// How far the pointer slides to show the drag.
inline constexpr float kPointerSlide = 160.0f;
inline constexpr Placement kCarsButton{"GaragePanelButton", Anchor::kBottomLeft, {kMargin, kBottom}, {300.0f, 130.0f}};
inline constexpr Placement kSettingsButton{"SettingsButton", Anchor::kBottomCentre, {0.0f, kBottom}, {300.0f, 130.0f}};
inline constexpr Placement kCountdown{"StartCounter", Anchor::kCentre, {0.0f, 280.0f}, {520.0f, 420.0f}, 300};
// The prompt's dark rim, so its white stays readable over the road's white stripe.
inline constexpr float kPromptOutline = 6.0f;

// The in-race car shop: its panel along the bottom, BACK and GARAGE in the top corners, clear
// of the panel's own buttons.
inline constexpr Placement kShopPanel{"Panel", Anchor::kBottomCentre, {0.0f, 230.0f}, {1060.0f, 700.0f}};
inline constexpr Placement kShopBackButton{"BackButtonViecles", Anchor::kTopLeft, {kMargin, -kMargin}, {240.0f, 110.0f}};
inline constexpr Placement kShopGarageButton{"GarageButton", Anchor::kTopRight, {-kMargin, -kMargin}, {320.0f, 110.0f}};
namespace Shop {
// The two tabs in the panel's top corners, then the row of cards, then the unlock or play button.
inline constexpr Placement kShopTab{"ShopTab", Anchor::kTopLeft, {40.0f, -24.0f}, {360.0f, 110.0f}};
inline constexpr Placement kGarageTab{"GarageTab", Anchor::kTopRight, {-40.0f, -24.0f}, {360.0f, 110.0f}};
inline constexpr Placement kCards{"Cards", Anchor::kTopCentre, {0.0f, -160.0f}, {1040.0f, 340.0f}};
inline constexpr Placement kRow{"Row", Anchor::kTopLeft, {0.0f, 0.0f}, {1040.0f, 340.0f}};
inline constexpr float kCardSpacing = 20.0f;
inline constexpr int kRowPadding = 10;
inline constexpr Placement kUnlockButton{"UnlockButton", Anchor::kBottomCentre, {0.0f, 40.0f}, {480.0f, 140.0f}};
inline constexpr Placement kPlayButton = Renamed(kUnlockButton, "PlayButton");
// Over the panel, across the middle of the screen.
inline constexpr Placement kUnlockResult{"UnlockResult", Anchor::kBottomCentre, {0.0f, 950.0f}, {900.0f, 110.0f}, 80};
}  // namespace Shop
// A card of the car shop: the car's picture with its lock, and below it the price, the adverts
// watched, or the badge of the car the player drives.
namespace CarCard {
inline constexpr Placement kCard{"CarCard", Anchor::kTopLeft, {0.0f, 0.0f}, {310.0f, 330.0f}};
inline constexpr Placement kCar{"Car", Anchor::kTopCentre, {0.0f, -14.0f}, {290.0f, 190.0f}};
inline constexpr Placement kLockImage{"LockImage", Anchor::kCentre, {0.0f, 0.0f}, {110.0f, 110.0f}};
inline constexpr Placement kBadge{"BageChosen", Anchor::kBottomCentre, {0.0f, 22.0f}, {250.0f, 84.0f}};
inline constexpr float kBadgeTextInset = 12.0f;
inline constexpr int kBadgeTextSize = 48;
inline constexpr Placement kIconCoins{"IconCoins", Anchor::kBottomLeft, {24.0f, 26.0f}, {76.0f, 76.0f}};
inline constexpr Placement kPrice{"Price", Anchor::kBottomLeft, {112.0f, 26.0f}, {180.0f, 76.0f}, 60};
inline constexpr Placement kIconAds{"IconAds", Anchor::kBottomLeft, {24.0f, 22.0f}, {84.0f, 84.0f}};
inline constexpr Placement kAdsAmount{"AdsAmount", Anchor::kBottomLeft, {120.0f, 26.0f}, {170.0f, 76.0f}, 60};
}  // namespace CarCard

// The panels that open over the race, each laid out from the screen's centre.
inline constexpr int kTitleSize = 110;
namespace PlaceScreen {
inline constexpr Placement kTitle{"Title", Anchor::kCentre, {0.0f, 640.0f}, {860.0f, 140.0f}, kTitleSize};
inline constexpr Placement kTrophy{"Trophy", Anchor::kCentre, {0.0f, 360.0f}, {360.0f, 360.0f}};
inline constexpr Placement kPlaceLabel{"PlaceLabel", Anchor::kCentre, {0.0f, 130.0f}, {400.0f, 70.0f}, 56};
inline constexpr Placement kPlaceCount{"PlaceCountText", Anchor::kCentre, {0.0f, 30.0f}, {300.0f, 130.0f}, 120};
// The money row; the flying dollars set off from its dollar.
inline constexpr Placement kDollar{"Dollar", Anchor::kCentre, {-130.0f, -110.0f}, {120.0f, 74.0f}};
inline constexpr Placement kMoney{
    "MoneyText", Anchor::kCentre, {kDollar.offset.x + 230.0f, kDollar.offset.y}, {300.0f, 110.0f}, 96};
inline constexpr Placement kMoreMoney{"GetMoreMoneyButton", Anchor::kCentre, {0.0f, -320.0f}, {600.0f, 150.0f}};
// The offer's pulse at its largest.
inline constexpr float kMoreMoneyPulse = 1.06f;
// The way on: replay and continue side by side, or continue alone in the middle.
inline constexpr Placement kButtons{"Buttons", Anchor::kCentre, {0.0f, -540.0f}, {920.0f, 150.0f}};
inline constexpr float kButtonSpacing = 40.0f;
inline constexpr Placement kReplay{"ReplayButton", Anchor::kLeftMiddle, {0.0f, 0.0f}, {440.0f, 140.0f}};
inline constexpr Placement kContinue{"ContinueButton", Anchor::kRightMiddle, {0.0f, 0.0f}, {440.0f, 140.0f}};
}  // namespace PlaceScreen

namespace LevelDone {
inline constexpr Placement kTitle{"Title", Anchor::kCentre, {0.0f, 560.0f}, {900.0f, 140.0f}, kTitleSize};
inline constexpr Placement kCoin{"Coin", Anchor::kCentre, {0.0f, 330.0f}, {200.0f, 200.0f}};
inline constexpr Placement kManyCoins{"ManyCoinsButton", Anchor::kCentre, {0.0f, 60.0f}, {620.0f, 170.0f}};
// Below the screen's bottom edge, where the better offer rises in from.
inline constexpr Placement kRiseFrom{"AnimPoint", Anchor::kBottomCentre, {0.0f, -300.0f}, {10.0f, 10.0f}};
inline constexpr Placement kLessCoins{"LessCoinsButton", Anchor::kCentre, {0.0f, -160.0f}, {460.0f, 130.0f}};
inline constexpr float kLessCoinsTextInset = 22.0f;
inline constexpr int kLessCoinsTextSize = 64;
}  // namespace LevelDone

namespace LevelFailed {
inline constexpr Placement kTitle{"Title", Anchor::kCentre, {0.0f, 440.0f}, {900.0f, 140.0f}, kTitleSize};
inline constexpr Placement kHeart{"Heart", Anchor::kCentre, {0.0f, 220.0f}, {200.0f, 200.0f}};
inline constexpr Placement kRetry{"RetryButton", Anchor::kCentre, {0.0f, -20.0f}, {480.0f, 150.0f}};
inline constexpr Placement kGarage{"GarageButton", Anchor::kCentre, {0.0f, -210.0f}, {480.0f, 130.0f}};
}  // namespace LevelFailed

namespace NewCar {
inline constexpr Placement kTitle{"Title", Anchor::kCentre, {0.0f, 600.0f}, {900.0f, 140.0f}, kTitleSize};
inline constexpr Placement kCarImage{"CarImage", Anchor::kCentre, {0.0f, 260.0f}, {760.0f, 460.0f}};
inline constexpr Placement kClaim{"ClaimButton", Anchor::kCentre, {0.0f, -80.0f}, {560.0f, 160.0f}};
inline constexpr Placement kSkipCar{"SkipCarButton", Anchor::kCentre, {0.0f, -270.0f}, {420.0f, 120.0f}};
}  // namespace NewCar

// The unique-car offer: the new-car screen's places, with the advert's offer in place of CLAIM.
namespace UniqueCar {
inline constexpr Placement kTitle = NewCar::kTitle;
inline constexpr Placement kGet{"GetButton", Anchor::kCentre, {0.0f, -80.0f}, {600.0f, 160.0f}};
inline constexpr Placement kClose = Renamed(NewCar::kSkipCar, "CloseButton");
inline constexpr Placement kCarImage = NewCar::kCarImage;
}  // namespace UniqueCar

// Both boxes are laid out from their own edges.
namespace SkipMenu {
inline constexpr Placement kBox{"Box", Anchor::kCentre, {0.0f, 0.0f}, {860.0f, 560.0f}};
inline constexpr Placement kQuestion{"Question", Anchor::kTopCentre, {0.0f, -70.0f}, {760.0f, 130.0f}, 90};
inline constexpr Placement kYes{"YesButton", Anchor::kBottomCentre, {-190.0f, 70.0f}, {340.0f, 140.0f}};
inline constexpr Placement kNo{"NoButton", Anchor::kBottomCentre, {190.0f, 70.0f}, {340.0f, 140.0f}};
}  // namespace SkipMenu

namespace Settings {
inline constexpr Placement kBox{"Box", Anchor::kCentre, {0.0f, 0.0f}, {860.0f, 1060.0f}};
inline constexpr Placement kTitle{"Title", Anchor::kTopCentre, {0.0f, -50.0f}, {700.0f, 130.0f}, 96};
// The on/off row below RESTART LEVEL.
inline constexpr Placement kSound{"SoundButton", Anchor::kCentre, {-270.0f, -110.0f}, {250.0f, 120.0f}};
inline constexpr Placement kMusic{"MusicButton", Anchor::kCentre, {0.0f, -110.0f}, {250.0f, 120.0f}};
inline constexpr Placement kVibration{"VibrationButton", Anchor::kCentre, {270.0f, -110.0f}, {250.0f, 120.0f}};
// The best run's ghost, on or off, below them.
inline constexpr Placement kGhost{"GhostButton", Anchor::kCentre, {0.0f, -250.0f}, {400.0f, 120.0f}};
inline constexpr Placement kRateUs{"RateUsButton", Anchor::kTopCentre, {-190.0f, -220.0f}, {360.0f, 120.0f}};
inline constexpr Placement kPrivacy{"PrivacyButton", Anchor::kTopCentre, {190.0f, -220.0f}, {360.0f, 120.0f}};
inline constexpr Placement kRestart{"RestartButton", Anchor::kCentre, {0.0f, 60.0f}, {600.0f, 140.0f}};
inline constexpr Placement kClose{"CloseButton", Anchor::kBottomCentre, {0.0f, 60.0f}, {400.0f, 130.0f}};
}  // namespace Settings

// An offer for watching an advert, inside its button: the advert sign at the left, the amount
// at the right, in shares of the button's height.
namespace AdvertOffer {
inline constexpr float kIcon = 0.62f;
inline constexpr float kInset = 0.2f;
// Left of the sign, between it and the amount, right of the amount.
inline constexpr float kGaps = 0.6f;
inline constexpr float kAmountHeight = 0.7f;
inline constexpr float kAmountText = 0.55f;
}  // namespace AdvertOffer

// The groups along the screen's edges, for checks that walk them all.
inline constexpr Placement kAll[] = {
    kTopBar,       kCoinsOnLevelBox, kHearts,     kSkipButton, kSpeedometer,    kShieldButton,   kRocketButton,
    kNitroButton,  kTapToPlay,       kTutorial,   kPointer,    kCarsButton,     kSettingsButton, kCountdown,
    kShopPanel,    kShopBackButton,  kShopGarageButton};

}  // namespace RaceScreenLayout
