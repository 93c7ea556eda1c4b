/*
 * Shows a banner advert as a strip on an overlay canvas, at the bottom or top of the screen.
 * Loading only stores the texts; showing builds the strip, and scene changes then refresh its
 * labels. Callbacks handed to the network carry a weak reference to a life token, which ties them
 * to this view and to the period before it is destroyed.
 */
#include "platform/ads/BannerView.h"

#include "platform/ads/AdNetwork.h"
#include "platform/ads/HouseAdLayout.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
constexpr Color kStrip{0.1f, 0.12f, 0.22f, 0.95f};
constexpr Color kGold{1.0f, 0.8f, 0.2f, 1.0f};
// Under the game's own screens, so their dimmed panels cover it too.
constexpr int kSortingOrder = -10;
}  // namespace

BannerView::BannerView(std::string adUnitId, AdSize size, AdPosition position)
    : adUnitId_(std::move(adUnitId)), size_(size), position_(position) {}

// The strip belongs to the scenes kept across changes and goes with them.
BannerView::~BannerView() = default;

// An empty identifier in the request falls back to the one given at construction. The token is
// checked before any member is touched, since the view may be gone when the answer comes.
void BannerView::LoadAd(const AdRequest& request) {
    const std::weak_ptr<bool> alive = alive_;
    AdNetwork::Get().Request(AdFormat::Banner, request.adUnitId.empty() ? adUnitId_ : request.adUnitId,
                             [this, alive](bool filled, HouseAdvert content) {
                                 if (alive.expired()) return;
                                 if (!filled) return OnAdFailedToLoad.Invoke(AdError{"no fill"});
                                 loaded_ = true;
                                 title_ = content.title;
                                 detail_ = content.detail;
                                 OnAdLoaded.Invoke();
                             });
}

void BannerView::Show() {
    // Showing before a load has succeeded does nothing and is not remembered; a second call while
    // the strip is up does not build another.
    if (!loaded_ || strip_) return;
    using namespace HouseAdLayout;
    SceneObject& canvas = OverlayCanvas("BannerHouseAdvert", kSortingOrder);
    const Vector2 anchor{0.5f, position_ == AdPosition::Bottom ? 0.0f : 1.0f};
    const Vector2 extent{static_cast<float>(size_.width) * kReferencePixelsPerUnit,
                         static_cast<float>(size_.height) * kReferencePixelsPerUnit};
    SceneObject& strip = Widget(canvas, "Banner", anchor, Vector2::zero, extent);
    Picture(strip, Sprite(), kStrip, false).preserveAspect = false;
    const Vector2 line{extent.x * 0.48f, extent.y * 0.46f};
    titleLabel_ = &Label(strip, "Title", title_, {0.5f, 1.0f}, {0.0f, -extent.y * 0.04f}, line, 56);
    detailLabel_ = &Label(strip, "Detail", detail_, {0.5f, 0.0f}, {0.0f, extent.y * 0.06f}, line, 40);
    detailLabel_->color = kGold;
    // Holds the canvas rather than the strip widget, so destroying it later takes the whole
    // overlay along.
    strip_ = &canvas;
    Refresh();
    const std::weak_ptr<bool> alive = alive_;
    AdNetwork::Get().OnSceneChange(alive, [this] { Refresh(); });
}

void BannerView::Refresh() {
    if (!strip_) return;
    // The chosen texts go to the labels only. The loaded ones stay untouched, so each refresh
    // offers the chooser the original advert again.
    const HouseAdvert content = AdNetwork::Get().Choose(AdFormat::Banner, {title_, detail_, Sprite()});
    if (titleLabel_) titleLabel_->text = content.title;
    if (detailLabel_) detailLabel_->text = content.detail;
}

void BannerView::Destroy() {
    // Replacing the token expires the weak references held by an unanswered load and by the scene
    // watcher, so neither acts on this view any more. The fresh token lets the same view load and
    // show again.
    alive_ = std::make_shared<bool>(true);
    OnAdLoaded.Clear();
    OnAdFailedToLoad.Clear();
    loaded_ = false;
    if (strip_) ::Destroy(strip_.get());
    strip_ = {};
}
