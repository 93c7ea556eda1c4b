/*
 * Opens a loaded advert as a house-advert panel and turns what happens to it into events. Show
 * either posts a failure with its reason or opens a panel, whose callbacks later lead to Paid and
 * OnAdClosed. The callbacks hold weak pointers, so an advert dropped in the meantime is left
 * alone.
 */
#include "platform/ads/FullScreenAd.h"

#include "platform/ads/HouseAdPanel.h"
#include "platform/log/Debug.h"

FullScreenAd::FullScreenAd(AdFormat format, HouseAdvert content) : format_(format), content_(std::move(content)) {}

bool FullScreenAd::showing() const { return static_cast<bool>(panel_); }

void FullScreenAd::Show() {
    AdNetwork& network = AdNetwork::Get();
    // The first reason wins, and the network's own failure is drawn only when nothing else
    // refuses.
    std::string refusal = destroyed_ ? "the advert was destroyed" : showing() ? "the advert is on screen" : Refusal();
    if (refusal.empty() && network.DrawShowFailure()) refusal = "the network failed to show it";
    const std::weak_ptr<FullScreenAd> self = weak_from_this();
    if (!refusal.empty()) {
        Debug::Log(std::string("ad network: ") + AdFormatName(format_) + " show failed: " + refusal);
        network.Post([self, refusal] {
            if (auto ad = self.lock()) ad->OnAdFailedToShow.Invoke(AdError{refusal});
        });
        return;
    }
    content_ = network.Choose(format_, std::move(content_));
    Debug::Log(std::string("ad network: showing ") + AdFormatName(format_) + " '" + content_.title + "'");
    const auto kind = format_ == AdFormat::Rewarded ? HouseAdPanel::Kind::Rewarded : HouseAdPanel::Kind::Interstitial;
    panel_ = &HouseAdPanel::Open(
        kind, content_, network.settings().watch,
        [self] {
            if (auto ad = self.lock()) ad->Paid();
        },
        [self] {
            if (auto ad = self.lock()) ad->OnAdClosed.Invoke();
        });
    network.Post([self] {
        if (auto ad = self.lock()) ad->OnAdShown.Invoke();
    });
}

// An open panel may still call back after this, but its events then find no listeners.
void FullScreenAd::Destroy() {
    destroyed_ = true;
    OnAdShown.Clear();
    OnAdFailedToShow.Clear();
    OnAdClosed.Clear();
    ClearOwnEvents();
}
