/*
 * Looks up the interstitial component at start, and again at the press if the reference is empty.
 */
#include "ads/OnLevelLoadAd.h"

#include "ads/GoogleInterstitialAd.h"
#include "platform/core/Find.h"

void OnLevelLoadAd::Start() { ad = FindComponent<GoogleInterstitialAd>(); }

void OnLevelLoadAd::ShowInterstitial() {
    if (!ad) ad = FindComponent<GoogleInterstitialAd>();
    if (ad) ad->ShowInterstitial();
}
