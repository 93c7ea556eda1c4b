#pragma once

#include "platform/core/Math.h"

#include <array>

// The shapes of the race screen's pictures. Square pictures are laid out in shares of their
// side, (0, 0) bottom-left and (1, 1) top-right; the rest in their own pixels. Sides are in the
// interface's reference pixels, the size each picture is shown at.
namespace UiPictureShapes {

inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kInk{0.1f, 0.1f, 0.14f, 1.0f};
// The darker navy of panels and progress bars.
inline constexpr Color kNavy{0.06f, 0.08f, 0.16f, 1.0f};

// A round backing with a darker rim showing below it: power-up buttons and badges.
namespace Disc {
inline constexpr float kRimShade = 0.7f;
inline constexpr glm::vec2 kRimCentre{0.5f, 0.5f};
inline constexpr float kRimRadius = 0.48f;
inline constexpr glm::vec2 kFaceCentre{0.5f, 0.53f};
inline constexpr float kFaceRadius = 0.43f;
}  // namespace Disc

// The power-up and advert icons, on discs of their colour.
inline constexpr float kIconSide = 170.0f;
namespace Nitro {
inline constexpr Color kDisc{1.0f, 0.55f, 0.1f, 1.0f};
inline constexpr std::array<glm::vec2, 6> kBolt{{{0.56f, 0.86f}, {0.30f, 0.47f}, {0.47f, 0.47f},
                                                 {0.40f, 0.16f}, {0.70f, 0.58f}, {0.53f, 0.58f}}};
}  // namespace Nitro
namespace Rocket {
inline constexpr Color kDisc{0.9f, 0.25f, 0.25f, 1.0f};
inline constexpr std::array<glm::vec2, 4> kFins{{{0.30f, 0.22f}, {0.70f, 0.22f}, {0.62f, 0.42f}, {0.38f, 0.42f}}};
inline constexpr float kFinShade = 0.8f;
inline constexpr glm::vec2 kBodyCentre{0.5f, 0.52f};
inline constexpr glm::vec2 kBodyRadii{0.11f, 0.32f};
inline constexpr glm::vec2 kWindow{0.5f, 0.6f};
inline constexpr float kWindowRadius = 0.045f;
}  // namespace Rocket
namespace Shield {
inline constexpr Color kDisc{0.2f, 0.55f, 0.95f, 1.0f};
inline constexpr std::array<glm::vec2, 6> kOutline{{{0.5f, 0.84f}, {0.76f, 0.74f}, {0.72f, 0.42f},
                                                    {0.5f, 0.16f}, {0.28f, 0.42f}, {0.24f, 0.74f}}};
// Its right half in shade.
inline constexpr std::array<glm::vec2, 4> kShadedHalf{{{0.5f, 0.76f}, {0.68f, 0.69f}, {0.65f, 0.45f}, {0.5f, 0.26f}}};
inline constexpr float kShade = 0.8f;
}  // namespace Shield
// A yellow screen with a play sign.
namespace Advert {
inline constexpr Color kScreen{1.0f, 0.8f, 0.1f, 1.0f};
inline constexpr float kLipShade = 0.7f;
inline constexpr glm::vec2 kLipCentre{0.5f, 0.47f};
inline constexpr glm::vec2 kLipHalf{0.46f, 0.34f};
inline constexpr glm::vec2 kScreenCentre{0.5f, 0.5f};
inline constexpr glm::vec2 kScreenHalf{0.46f, 0.33f};
inline constexpr float kCornerRadius = 0.1f;
inline constexpr std::array<glm::vec2, 3> kPlay{{{0.4f, 0.3f}, {0.7f, 0.5f}, {0.4f, 0.7f}}};
inline constexpr float kPlayRounding = 0.02f;
}  // namespace Advert
// The finger on the start screen: a pale halo, a ring and a dot.
namespace Pointer {
inline constexpr Color kHalo{1.0f, 1.0f, 1.0f, 0.35f};
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr float kHaloRadius = 0.46f;
inline constexpr float kRingRadius = 0.4f;
inline constexpr float kRingThickness = 0.06f;
inline constexpr float kDotRadius = 0.22f;
}  // namespace Pointer

// Places 1 to 3: a cup with two handles on a stem and a plinth.
namespace Trophy {
inline constexpr float kSide = 360.0f;
// Gold, silver and bronze cups, then fourth's and the rest's rosettes: green and purple.
inline constexpr Color kMetals[] = {
    {1.0f, 0.78f, 0.16f, 1.0f}, {0.8f, 0.82f, 0.87f, 1.0f},  {0.82f, 0.52f, 0.26f, 1.0f},
    {0.18f, 0.68f, 0.42f, 1.0f}, {0.6f, 0.3f, 0.85f, 1.0f},
};
inline constexpr int kCups = 3;
inline constexpr float kDarkShade = 0.72f;
inline constexpr float kHandlesX[] = {0.27f, 0.73f};
inline constexpr float kHandleY = 0.68f;
inline constexpr float kHandleRadius = 0.11f;
inline constexpr float kHandleThickness = 0.05f;
// The cup is the lower half of an ellipse standing on its rim's height.
inline constexpr float kRimY = 0.88f;
inline constexpr glm::vec2 kCupRadii{0.25f, 0.4f};
inline constexpr float kGleamTint = 0.55f;
inline constexpr glm::vec2 kGleamTop{0.38f, 0.8f};
inline constexpr glm::vec2 kGleamBottom{0.41f, 0.6f};
inline constexpr float kGleamRadius = 0.025f;
inline constexpr glm::vec2 kRimHalf{0.27f, 0.03f};
inline constexpr float kCorner = 0.02f;
inline constexpr glm::vec2 kStemCentre{0.5f, 0.38f};
inline constexpr glm::vec2 kStemHalf{0.045f, 0.11f};
inline constexpr glm::vec2 kBaseCentre{0.5f, 0.22f};
inline constexpr glm::vec2 kBaseHalf{0.18f, 0.05f};
inline constexpr float kPlinthShade = 0.5f;
inline constexpr glm::vec2 kPlinthCentre{0.5f, 0.11f};
inline constexpr glm::vec2 kPlinthHalf{0.25f, 0.06f};
}  // namespace Trophy

// Beyond the podium: a disc with a ring on two ribbon tails.
namespace Rosette {
inline constexpr float kDarkShade = 0.6f;
inline constexpr glm::vec2 kKnot{0.5f, 0.5f};
inline constexpr float kTailsX[] = {0.36f, 0.64f};
inline constexpr float kTailEndY = 0.08f;
inline constexpr float kTailRadius = 0.08f;
inline constexpr glm::vec2 kCentre{0.5f, 0.6f};
inline constexpr float kEdgeRadius = 0.34f;
inline constexpr float kFaceRadius = 0.28f;
inline constexpr float kRingTint = 0.6f;
inline constexpr float kRingRadius = 0.18f;
inline constexpr float kRingThickness = 0.035f;
}  // namespace Rosette

// A car seen from the side: cabin and glass over the body, a stripe along it, two wheels.
namespace CarSide {
inline constexpr float kSide = 480.0f;
inline constexpr std::array<glm::vec2, 4> kCabin{{{0.25f, 0.5f}, {0.37f, 0.7f}, {0.64f, 0.7f}, {0.8f, 0.5f}}};
inline constexpr float kCabinShade = 0.8f;
inline constexpr float kCabinRounding = 0.02f;
inline constexpr Color kGlassColour{0.55f, 0.75f, 0.9f, 1.0f};
inline constexpr std::array<glm::vec2, 4> kGlass{{{0.32f, 0.52f}, {0.4f, 0.66f}, {0.62f, 0.66f}, {0.72f, 0.52f}}};
inline constexpr glm::vec2 kBodyCentre{0.5f, 0.4f};
inline constexpr glm::vec2 kBodyHalf{0.45f, 0.12f};
inline constexpr float kBodyCorner = 0.06f;
inline constexpr float kStripeTint = 0.35f;
inline constexpr glm::vec2 kStripeCentre{0.5f, 0.45f};
inline constexpr glm::vec2 kStripeHalf{0.4f, 0.012f};
inline constexpr float kStripeCorner = 0.01f;
inline constexpr float kWheelsX[] = {0.26f, 0.75f};
inline constexpr float kWheelY = 0.29f;
inline constexpr float kTyreRadius = 0.1f;
inline constexpr Color kHubColour{0.7f, 0.7f, 0.74f, 1.0f};
inline constexpr float kHubRadius = 0.045f;
}  // namespace CarSide

// Two lobes on a point, with a gleam on the left lobe.
namespace Heart {
inline constexpr float kSide = 90.0f;
inline constexpr Color kRed{0.9f, 0.15f, 0.2f, 1.0f};
inline constexpr std::array<glm::vec2, 3> kPoint{{{0.07f, 0.6f}, {0.93f, 0.6f}, {0.5f, 0.1f}}};
inline constexpr glm::vec2 kLobes[] = {{0.29f, 0.66f}, {0.71f, 0.66f}};
inline constexpr float kLobeRadius = 0.23f;
inline constexpr float kGleamTint = 0.6f;
inline constexpr glm::vec2 kGleam{0.28f, 0.7f};
inline constexpr float kGleamRadius = 0.07f;
}  // namespace Heart

// One coin face on, and a stack of three lying flat.
inline constexpr Color kGold{1.0f, 0.76f, 0.12f, 1.0f};
namespace Coin {
inline constexpr float kSide = 80.0f;
inline constexpr glm::vec2 kCentre{0.5f, 0.5f};
inline constexpr float kRimShade = 0.7f;
inline constexpr float kRimRadius = 0.48f;
inline constexpr float kFaceRadius = 0.4f;
inline constexpr float kRingShade = 0.82f;
inline constexpr float kRingRadius = 0.28f;
inline constexpr float kRingThickness = 0.05f;
}  // namespace Coin
namespace CoinStack {
inline constexpr float kSide = 80.0f;
inline constexpr float kCoinsY[] = {0.22f, 0.42f, 0.62f};
inline constexpr float kEdgeShade = 0.6f;
inline constexpr glm::vec2 kEdgeRadii{0.46f, 0.2f};
// Each face sits this far above its edge.
inline constexpr float kFaceRise = 0.06f;
inline constexpr glm::vec2 kFaceRadii{0.4f, 0.15f};
inline constexpr float kMarkShade = 0.82f;
inline constexpr glm::vec2 kMarkCentre{0.5f, 0.68f};
inline constexpr glm::vec2 kMarkRadii{0.22f, 0.07f};
}  // namespace CoinStack

// A banknote, in its own pixels: border, face, seal and mark.
namespace Dollar {
inline constexpr Vector2 kSize{120.0f, 74.0f};
inline constexpr Color kGreen{0.22f, 0.62f, 0.3f, 1.0f};
inline constexpr float kBorderShade = 0.7f;
inline constexpr float kBorderCorner = 3.0f;
inline constexpr float kBorder = 3.0f;
inline constexpr float kFaceCorner = 2.0f;
inline constexpr float kSealTint = 0.5f;
// The seal's radius in shares of the note's height.
inline constexpr float kSealRadius = 0.3f;
inline constexpr float kMarkShade = 0.6f;
inline constexpr float kMarkHalfLength = 7.0f;
inline constexpr float kMarkRadius = 1.5f;
}  // namespace Dollar

// A padlock: a shackle cut off where it enters the body, the body and its keyhole.
namespace Lock {
inline constexpr float kSide = 110.0f;
inline constexpr Color kSteel{0.9f, 0.9f, 0.93f, 1.0f};
inline constexpr glm::vec2 kShackleCentre{0.5f, 0.6f};
inline constexpr float kShackleRadius = 0.2f;
inline constexpr float kShackleThickness = 0.09f;
inline constexpr float kShackleCutY = 0.5f;
inline constexpr glm::vec2 kBodyCentre{0.5f, 0.3f};
inline constexpr glm::vec2 kBodyHalf{0.32f, 0.22f};
inline constexpr float kBodyCorner = 0.06f;
inline constexpr float kKeyholeShade = 0.4f;
inline constexpr glm::vec2 kKeyhole{0.5f, 0.32f};
inline constexpr float kKeyholeRadius = 0.06f;
}  // namespace Lock

// Boxes drawn at the size they are shown, in their own pixels; corners in shares of the shorter side.
namespace Button {
inline constexpr float kLipShade = 0.65f;
inline constexpr float kSmallestLip = 2.0f;
inline constexpr float kLip = 0.08f;
inline constexpr float kCorner = 0.3f;
}  // namespace Button
namespace Panel {
inline constexpr Color kColour{kNavy.r, kNavy.g, kNavy.b, 0.82f};
inline constexpr float kCorner = 0.2f;
}  // namespace Panel
namespace ProgressBar {
inline constexpr Color kInside{kNavy.r, kNavy.g, kNavy.b, 0.9f};
// The white frame's width, and how much rounder the frame is than its inside.
inline constexpr float kFrame = 3.0f;
inline constexpr float kInsideRounding = 2.5f;
inline constexpr Color kFill{0.45f, 0.9f, 0.25f, 1.0f};
}  // namespace ProgressBar

}  // namespace UiPictureShapes
