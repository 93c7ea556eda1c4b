#pragma once

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdvert.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class HouseAdPanel;

// A loaded full-screen advert: shown as a house-advert panel. Its events reach the game on
// the main thread. Destroying it drops its events and refuses later shows; a panel already
// on the screen stays until it is closed.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdEvent<> OnAdShown;
    AdEvent<AdError> OnAdFailedToShow;
    AdEvent<> OnAdClosed;

    void Show();
    void Destroy();
    bool destroyed() const { return destroyed_; }
    bool showing() const;

protected:
    FullScreenAd(AdFormat format, HouseAdvert content);
    // Why this advert cannot be shown now, or empty.
    virtual std::string Refusal() const { return {}; }
    virtual void Paid() {}
    virtual void ClearOwnEvents() {}

private:
    AdFormat format_;
    HouseAdvert content_;
    Ref<HouseAdPanel> panel_;
    bool destroyed_ = false;
};
