#pragma once

#include "platform/core/Math.h"
#include "scenes/ScreenPlacement.h"
#include "scenes/ScreenWidgets.h"

// Where everything in the garage sits: the showroom the camera films, and the screen over it in
// reference pixels of the 1080 x 1920 portrait screen. The builder places the widgets from
// here, and the layout check reads the same table.
namespace GarageScreenLayout {

// Kept clear between a group and the screen's edge.
inline constexpr float kMargin = 40.0f;
inline constexpr float kBottom = ScreenWidgets::kAboveBanner;

// The showroom, in metres: the camera looks down on the turntable from in front of it.
namespace Showroom {
inline constexpr Vector3 kCamera{0.0f, 4.6f, -13.5f};
inline constexpr Vector3 kCameraLooksAt{0.0f, -0.4f, 0.0f};
inline constexpr float kFieldOfView = 50.0f;
inline constexpr Vector3 kSunAngles{55.0f, -35.0f, 0.0f};
inline constexpr float kSunIntensity = 1.1f;
inline constexpr float kFloorSide = 60.0f;
// Three-quarters front on to the camera to begin with.
inline constexpr Vector3 kTurntableAngles{0.0f, 215.0f, 0.0f};
inline constexpr float kPlatformRadius = 3.1f;
inline constexpr float kPlatformHeight = 0.08f;
inline constexpr int kPlatformSides = 48;
// The platform's middle, and its top, where the cars stand.
inline constexpr Vector3 kPlatformCentre{0.0f, kPlatformHeight / 2.0f, 0.0f};
inline constexpr Vector3 kCarsStand{0.0f, kPlatformHeight, 0.0f};
// Degrees the turntable turns per pixel-second of drag.
inline constexpr float kDragSensitivity = 15.0f;
}  // namespace Showroom

// Top left: the money and the advert that earns more; top right: the settings.
inline constexpr Placement kMoneyBox{"MoneyBox", Anchor::kTopLeft, {kMargin, -kMargin}, {400.0f, 130.0f}};
namespace MoneyBox {
inline constexpr Placement kDollar{"Dollar", Anchor::kLeftMiddle, {24.0f, 0.0f}, {120.0f, 74.0f}};
inline constexpr Placement kMoney{"MoneyText", Anchor::kRightMiddle, {-24.0f, 0.0f}, {220.0f, 100.0f}, 80};
}  // namespace MoneyBox
inline constexpr Placement kGetMoneyButton{"GetMoneyButton", Anchor::kTopLeft, {kMargin, -190.0f}, {400.0f, 110.0f}};
namespace GetMoney {
inline constexpr Placement kAdvert{"Advert", Anchor::kLeftMiddle, {24.0f, 0.0f}, {72.0f, 72.0f}};
inline constexpr Placement kAmount{"Amount", Anchor::kRightMiddle, {-24.0f, 0.0f}, {260.0f, 80.0f}, 64};
}  // namespace GetMoney
inline constexpr Placement kSettingsButton{"SettingsButton", Anchor::kTopRight, {-kMargin, -kMargin}, {300.0f, 130.0f}};
inline constexpr Placement kCarName{"CarName", Anchor::kTopCentre, {0.0f, -330.0f}, {900.0f, 110.0f}, 84};

// The arrows either side of the turntable, a little above the screen's middle.
inline constexpr Placement kPrevCarButton{"PrevCarButton", {0.0f, 0.55f}, {30.0f, 0.0f}, {150.0f, 220.0f}};
inline constexpr Placement kNextCarButton{"NextCarButton", {1.0f, 0.55f}, {-30.0f, 0.0f}, {150.0f, 220.0f}};

// A dollar note before an amount, in shares of the row's height (a price's size is its row's).
namespace Price {
inline constexpr float kWidth = 3.4f;
inline constexpr Vector2 kDollar{1.1f, 0.7f};
inline constexpr float kAmountWidth = 2.2f;
}  // namespace Price

// The owned car's upgrades over the bottom row: three rows of a name, a bar and a button.
inline constexpr Placement kUpgrades{"Upgrades", Anchor::kBottomCentre, {0.0f, kBottom + 170.0f}, {1000.0f, 420.0f}};
inline constexpr Placement kTorqueRow{"Torque", Anchor::kTopCentre, {0.0f, -15.0f}, {960.0f, 120.0f}};
inline constexpr Placement kTopSpeedRow{"TopSpeed", Anchor::kTopCentre, {0.0f, -150.0f}, {960.0f, 120.0f}};
inline constexpr Placement kHandlingRow{"Handling", Anchor::kTopCentre, {0.0f, -285.0f}, {960.0f, 120.0f}};
namespace UpgradeRow {
inline constexpr Placement kName{"Name", Anchor::kLeftMiddle, {20.0f, 0.0f}, {270.0f, 70.0f}, 50};
inline constexpr Placement kBar{"Bar", Anchor::kLeftMiddle, {310.0f, 0.0f}, {340.0f, 56.0f}};
inline constexpr float kBarInset = 8.0f;
inline constexpr Placement kButton{"Button", Anchor::kRightMiddle, {-20.0f, 0.0f}, {280.0f, 104.0f}};
inline constexpr Placement kPlus{"Plus", Anchor::kLeftMiddle, {16.0f, 0.0f}, {50.0f, 80.0f}, 64};
inline constexpr Placement kPrice{"Price", Anchor::kRightMiddle, {-16.0f, 0.0f}, {62.0f * Price::kWidth, 62.0f}, 52};
}  // namespace UpgradeRow
inline constexpr Placement kTorqueButton = UpgradeRow::kButton;
inline constexpr Placement kTopSpeedButton = UpgradeRow::kButton;
inline constexpr Placement kHandlingButton = UpgradeRow::kButton;

// The bottom row over the banner's strip: PAINT left, RACE right; BUY above them in the middle,
// with the car for an advert beneath it.
inline constexpr Placement kPaintButton{"PaintButton", Anchor::kBottomLeft, {kMargin, kBottom}, {360.0f, 140.0f}};
inline constexpr Placement kSelectButton{"SelectButton", Anchor::kBottomRight, {-kMargin, kBottom}, {520.0f, 140.0f}};
inline constexpr Placement kBuyButton{"BuyButton", Anchor::kBottomCentre, {0.0f, kBottom + 270.0f}, {620.0f, 170.0f}};
namespace Buy {
inline constexpr Placement kCaption{"Caption", Anchor::kLeftMiddle, {40.0f, 0.0f}, {200.0f, 100.0f}, 80};
inline constexpr Placement kPrice{"Price", Anchor::kRightMiddle, {-30.0f, 0.0f}, {100.0f * Price::kWidth, 100.0f}, 80};
}  // namespace Buy
// Under the buy button, placed from its bottom edge.
inline constexpr Placement kUnlockForAdButton{"UnlockForAdButton", Anchor::kBottomCentre, {0.0f, -200.0f}, {620.0f, 130.0f}};
namespace UnlockForAd {
inline constexpr Placement kAdvert{"Advert", Anchor::kLeftMiddle, {30.0f, 0.0f}, {86.0f, 86.0f}};
inline constexpr Placement kCaption{"Caption", Anchor::kRightMiddle, {-30.0f, 0.0f}, {450.0f, 90.0f}, 64};
}  // namespace UnlockForAd

// The paint panel, across the screen's bottom from under the bottom row.
inline constexpr Placement kPaint{"Paint", Anchor::kBottomCentre, {0.0f, kBottom - 40.0f}, {1080.0f, 800.0f}};
namespace Paint {
inline constexpr Placement kColorPicker{"ColorPicker", Anchor::kTopCentre, {0.0f, -40.0f}, {600.0f, 400.0f}};
inline constexpr Placement kSwatches{"Swatches", Anchor::kTopCentre, {0.0f, -470.0f}, {900.0f, 110.0f}};
inline constexpr float kSwatchSpacing = 24.0f;
inline constexpr float kSwatchSide = 110.0f;
inline constexpr Placement kPaintButton{"PaintButton", Anchor::kBottomLeft, {kMargin, kMargin}, {520.0f, 140.0f}};
inline constexpr Placement kCaption{"Caption", Anchor::kLeftMiddle, {30.0f, 0.0f}, {220.0f, 90.0f}, 64};
inline constexpr Placement kPrice{"Price", Anchor::kRightMiddle, {-24.0f, 0.0f}, {80.0f * Price::kWidth, 80.0f}, 64};
inline constexpr Placement kClose{"CloseButton", Anchor::kBottomRight, {-kMargin, kMargin}, {360.0f, 140.0f}};
}  // namespace Paint

// The dialogs: a box in the middle with its message at the top, and two buttons up from the
// box's bottom edge: the action, and under it the way out.
namespace Dialog {
inline constexpr float kWidth = 900.0f;
inline constexpr float kHeight = 700.0f;
inline constexpr Placement kMessage{"Message", Anchor::kTopCentre, {0.0f, -40.0f}, {820.0f, 280.0f}, 76};
inline constexpr Placement kAction{"Action", Anchor::kBottomCentre, {0.0f, 210.0f}, {600.0f, 150.0f}};
inline constexpr Placement kDismiss{"Dismiss", Anchor::kBottomCentre, {0.0f, 40.0f}, {600.0f, 140.0f}};
}  // namespace Dialog
namespace AdPanel {
inline constexpr Placement kWatch = Renamed(Dialog::kAction, "WatchButton");
inline constexpr Placement kClose = Renamed(Dialog::kDismiss, "CloseButton");
}  // namespace AdPanel
namespace NoMoneyPanel {
inline constexpr Placement kGetMoney = Renamed(Dialog::kAction, "GetMoneyButton");
inline constexpr Placement kOk = Renamed(Dialog::kDismiss, "OkButton");
}  // namespace NoMoneyPanel
namespace NoMoneyCarPanel {
inline constexpr Placement kGetMoney = Renamed(Dialog::kAction, "GetMoneyButton");
inline constexpr Placement kOk = Renamed(Dialog::kDismiss, "OkButton");
}  // namespace NoMoneyCarPanel
namespace RatePanel {
inline constexpr Placement kRate = Renamed(Dialog::kAction, "RateButton");
inline constexpr Placement kLater = Renamed(Dialog::kDismiss, "LaterButton");
}  // namespace RatePanel

// The settings: a taller dialog with a column of links, the promoted apps side by side, the
// sound, music and vibration switches in a row, the ghost's switch below them, and CLOSE at the bottom.
namespace SettingsPanel {
inline constexpr float kHeight = 1560.0f;
inline constexpr Placement kRateUs{"RateUsButton", Anchor::kTopCentre, {0.0f, -250.0f}, {700.0f, 140.0f}};
inline constexpr Placement kPrivacy{"PrivacyButton", Anchor::kTopCentre, {0.0f, -410.0f}, {700.0f, 140.0f}};
inline constexpr Placement kPrivacyPage{"PrivacyPageButton", Anchor::kTopCentre, {0.0f, -570.0f}, {700.0f, 140.0f}};
inline constexpr Placement kMoreGames{"MoreGames", Anchor::kTopCentre, {0.0f, -740.0f}, {700.0f, 80.0f}, 56};
inline constexpr Placement kPromo0{"PromoButton0", Anchor::kTopCentre, {-180.0f, -830.0f}, {320.0f, 160.0f}};
inline constexpr Placement kPromo1{"PromoButton1", Anchor::kTopCentre, {180.0f, -830.0f}, {320.0f, 160.0f}};
inline constexpr Placement kSound{"SoundButton", Anchor::kTopCentre, {-240.0f, -1030.0f}, {220.0f, 120.0f}};
inline constexpr Placement kMusic{"MusicButton", Anchor::kTopCentre, {0.0f, -1030.0f}, {220.0f, 120.0f}};
inline constexpr Placement kVibration{"VibrationButton", Anchor::kTopCentre, {240.0f, -1030.0f}, {220.0f, 120.0f}};
inline constexpr float kPromoTextInset = 24.0f;
inline constexpr int kPromoTextSize = 56;
// The best run's ghost in the races, on or off.
inline constexpr Placement kGhost{"GhostButton", Anchor::kTopCentre, {0.0f, -1190.0f}, {460.0f, 120.0f}};
inline constexpr Placement kClose{"CloseButton", Anchor::kBottomCentre, {0.0f, kMargin}, {700.0f, 140.0f}};
}  // namespace SettingsPanel

}  // namespace GarageScreenLayout
