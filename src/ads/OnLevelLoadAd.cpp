/*
 * Finds the interstitial advert by type, looking again at the press if the reference is empty.
 */
#include "ads/OnLevelLoadAd.h"

#include "ads/GoogleInterstitialAd.h"
#include "platform/core/Find.h"

void OnLevelLoadAd::Start() { ad = FindObjectOfType<GoogleInterstitialAd>(); }

void OnLevelLoadAd::ShowInterstitial() {
    if (!ad) ad = FindObjectOfType<GoogleInterstitialAd>();
    if (ad) ad->ShowInterstitial();
}
