#pragma once

#include "platform/ads/AdError.h"
#include "platform/ads/AdEvent.h"
#include "platform/ads/AdRequest.h"
#include "platform/core/Object.h"

#include <memory>
#include <string>

class SceneObject;
namespace UI {
class Text;
}

// Banner sizes in density-independent units (a phone is about 360 of them wide).
struct AdSize {
    int width = 320;
    int height = 50;
    static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

// A strip of house advertising at the top or bottom centre of the screen, in every scene,
// drawn under the game's own screens. It lets touches through: pressing it does nothing.
class BannerView {
public:
    BannerView(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    AdEvent<> OnAdLoaded;
    AdEvent<AdError> OnAdFailedToLoad;

    void LoadAd(const AdRequest& request);
    // Shows the strip with the panel the network picks now, and again after each scene change.
    void Show();
    void Destroy();
    bool loaded() const { return loaded_; }
    // The strip, once shown; empty before and after Destroy.
    Ref<SceneObject> strip() const { return strip_; }

    // Reference pixels of the interface per density-independent unit: 1080 across 360.
    static constexpr float kReferencePixelsPerUnit = 3.0f;

private:
    void Refresh();

    std::string adUnitId_;
    AdSize size_;
    AdPosition position_;
    std::string title_;
    std::string detail_;
    bool loaded_ = false;
    Ref<SceneObject> strip_;
    Ref<UI::Text> titleLabel_;
    Ref<UI::Text> detailLabel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
