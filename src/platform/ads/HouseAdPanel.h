#pragma once

#include "platform/ads/AdWatch.h"
#include "platform/ads/HouseAdvert.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <functional>

class SceneObject;
namespace UI {
class Text;
}

// A full-screen house advert on the screen. The game stands still behind it (a hold on game
// time, see Time::pauseHolds) until it is closed, the way a phone pauses a game under a
// full-screen advert. A rewarded
// panel counts kRewardSeconds of real time down and pays when the count runs out; closed
// before that it pays nothing. An interstitial can be closed after kInterstitialWait.
class HouseAdPanel final : public Behaviour<HouseAdPanel> {
public:
    enum class Kind { Interstitial, Rewarded };
    static constexpr float kRewardSeconds = 5.0f;
    static constexpr float kInterstitialWait = 2.0f;
    // When nobody watches (AdWatch::CloseEarly), the rewarded panel is closed this far in.
    static constexpr float kEarlyClose = 1.0f;

    static HouseAdPanel& Open(Kind kind, const HouseAdvert& advert, AdWatch watch, std::function<void()> onRewarded,
                              std::function<void()> onClosed);

    Kind kind = Kind::Interstitial;
    AdWatch watch = AdWatch::ToEnd;
    Ref<UI::Text> countdown;
    Ref<SceneObject> closeButton;

    void Update() override;
    void OnDestroy() override;
    // The close button.
    void Close();
    bool paid() const { return paid_; }

private:
    void ShowCountdown();
    void Tick();
    void ReleasePause();

    std::function<void()> onRewarded_;
    std::function<void()> onClosed_;
    float elapsed_ = 0.0f;
    int secondsShown_ = -1;  // the countdown's last whole second, ticked once each
    bool holdsPause_ = false;
    bool paid_ = false;
    bool closed_ = false;
};
