/*
 * Builds a full-screen advert and runs it until it is closed. Open lays out the canvas, puts the
 * panel component on it and takes a hold on game time; Update then counts real time, pays a
 * rewarded advert and decides when the panel may or must close. The button and Update both end in
 * Close, which gives the hold back, destroys the canvas and reports the closing.
 */
#include "platform/ads/HouseAdPanel.h"

#include "platform/ads/HouseAdLayout.h"
#include "platform/audio/Sound.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <string>

namespace {
using namespace HouseAdLayout;

// Opaque: the race behind must not read through the advert's words.
constexpr Color kBackdrop{0.06f, 0.08f, 0.16f, 1.0f};
constexpr Color kCard{0.14f, 0.2f, 0.36f, 1.0f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
constexpr Color kCloseGrey{0.35f, 0.38f, 0.45f, 1.0f};
// Full-screen adverts draw over the game's own screens and the banner.
constexpr int kSortingOrder = 1000;
}  // namespace

HouseAdPanel& HouseAdPanel::Open(Kind kind, const HouseAdvert& advert, AdWatch watch, std::function<void()> onRewarded,
                                 std::function<void()> onClosed) {
    SceneObject& canvas = OverlayCanvas(kind == Kind::Rewarded ? "RewardedHouseAdvert" : "InterstitialHouseAdvert",
                                        kSortingOrder);
    // The backdrop catches every touch: nothing of the game behind is pressed through it.
    Picture(Filler(canvas, "Backdrop"), Sprite(), kBackdrop, true);
    Label(canvas, "Sponsored", "ADVERT", {0.0f, 1.0f}, {40.0f, -40.0f}, {300.0f, 70.0f}, 44, TextAnchor::MiddleLeft);

    SceneObject& card = Widget(canvas, "Card", {0.5f, 0.5f}, {0.0f, 80.0f}, {920.0f, 1100.0f});
    Picture(card, Sprite(), kCard, false).preserveAspect = false;
    Label(card, "Title", advert.title, {0.5f, 1.0f}, {0.0f, -60.0f}, {840.0f, 150.0f}, 110);
    Picture(Widget(card, "Picture", {0.5f, 0.5f}, {0.0f, 60.0f}, {800.0f, 520.0f}), advert.picture, Color::white,
            false);
    Label(card, "Detail", advert.detail, {0.5f, 0.0f}, {0.0f, 90.0f}, {840.0f, 130.0f}, 80).color = kGold;

    auto* panel = canvas.AddComponent<HouseAdPanel>();
    panel->kind = kind;
    panel->watch = watch;
    panel->onRewarded_ = std::move(onRewarded);
    panel->onClosed_ = std::move(onClosed);
    panel->countdown = &Label(canvas, "Countdown", "", {0.5f, 0.0f}, {0.0f, 200.0f}, {900.0f, 120.0f}, 72);

    SceneObject& close = Widget(canvas, "CloseButton", {1.0f, 1.0f}, {-40.0f, -40.0f}, {150.0f, 150.0f});
    Picture(close, Sprite(), kCloseGrey, true).preserveAspect = false;
    Label(close, "Cross", "X", {0.5f, 0.5f}, Vector2::zero, {120.0f, 120.0f}, 90);
    close.AddComponent<UI::Button>()->onClick.AddListener(*panel, &HouseAdPanel::Close);
    // A rewarded advert can be given up at once; an interstitial's button stays hidden until
    // Update has counted its wait.
    close.SetActive(kind == Kind::Rewarded);
    panel->closeButton = &close;

    // A count, so this hold adds to others in force; holdsPause_ remembers that this panel owes
    // one release.
    ++Time::pauseHolds;
    panel->holdsPause_ = true;
    panel->ShowCountdown();
    return *panel;
}

void HouseAdPanel::Update() {
    if (closed_) return;
    // Unscaled, since the panel itself holds game time and a scaled count would stand still.
    elapsed_ += Time::unscaledDeltaTime;
    // Marked paid before the callback and before ShowCountdown, so the reward runs once and the
    // label changes in the same frame.
    if (kind == Kind::Rewarded && !paid_ && elapsed_ >= kRewardSeconds) {
        paid_ = true;
        if (onRewarded_) onRewarded_();
    }
    if (kind == Kind::Interstitial && elapsed_ >= kInterstitialWait && closeButton) closeButton->SetActive(true);
    ShowCountdown();

    const bool mayClose = kind == Kind::Rewarded ? paid_ : elapsed_ >= kInterstitialWait;
    // ToEnd closes a rewarded panel at 5 seconds, paid, and CloseEarly at 1 second, unpaid; either
    // closes an interstitial at 2 seconds.
    if ((watch == AdWatch::ToEnd && mayClose) ||
        (watch == AdWatch::CloseEarly && (kind == Kind::Rewarded ? elapsed_ >= kEarlyClose : mayClose)))
        Close();
}

void HouseAdPanel::ShowCountdown() {
    if (!countdown) return;
    const float left = (kind == Kind::Rewarded ? kRewardSeconds : kInterstitialWait) - elapsed_;
    // Rounded up, so 3.2 seconds left reads 4, and 0 appears only when the time is up.
    const int whole = static_cast<int>(std::ceil(std::max(left, 0.0f)));
    // secondsShown_ starts at -1, so the first tick sounds on opening, at 5; by the time the count
    // reaches 0 paid_ is set, so 0 is silent.
    if (kind == Kind::Rewarded && !paid_ && whole != secondsShown_) Tick();
    secondsShown_ = whole;
    const std::string seconds = std::to_string(whole);
    if (kind == Kind::Rewarded)
        countdown->text = paid_ ? "REWARD EARNED" : "REWARD IN " + seconds;
    else
        countdown->text = left > 0.0f ? "CLOSE IN " + seconds : "";
}

// A wooden tick each second the rewarded advert counts down; it sounds over the paused game.
void HouseAdPanel::Tick() {
    SoundShape tick;
    tick.wave = Wave::Sine;
    tick.frequency = 1250.0f;
    tick.overtoneRatio = 2.3f;
    tick.overtoneLevel = 0.4f;
    tick.attack = 0.001f;
    tick.decay = 0.04f;
    tick.sustain = 0.0f;
    tick.length = 0.04f;
    tick.release = 0.01f;
    tick.level = 0.18f;
    Sound::Play(tick, {}, SoundBus::Interface);
}

// The button and Update may both ask, and closed_ lets one through. The hold is released before
// onClosed_, so the callback finds it gone.
void HouseAdPanel::Close() {
    if (closed_) return;
    closed_ = true;
    ReleasePause();
    Destroy(&sceneObject());
    if (onClosed_) onClosed_();
}

// Covers a canvas destroyed without Close; after Close the hold is already given back and nothing
// more is released.
void HouseAdPanel::OnDestroy() { ReleasePause(); }

void HouseAdPanel::ReleasePause() {
    if (!holdsPause_) return;
    holdsPause_ = false;
    if (Time::pauseHolds > 0) --Time::pauseHolds;
}
