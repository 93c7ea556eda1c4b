/*
 * Simulates an advertising network on a single queue of timed events. Requests, posted events and
 * scene refreshes all wait there, and the frame's first step runs those that are due, so callers
 * never get their answer from inside their own call.
 */
#include "platform/ads/AdNetwork.h"

#include "platform/app/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/log/Debug.h"

#include <algorithm>

AdNetwork::AdNetwork() : settings_(Application::config().adNetwork) {}

AdNetwork& AdNetwork::Get() { return Engine::Get().GetSystem<AdNetwork>(); }

const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded";
    }
    return "advert";
}

// A fill of 1 or more, or of 0 or less, settles the outcome without drawing a random number. Only
// a filled request takes a turn in the advert rotation.
void AdNetwork::Request(AdFormat format, const std::string& adUnitId,
                        std::function<void(bool filled, HouseAdvert)> done) {
    // Drawn now, so the outcome of a request does not depend on when other events arrive.
    const bool filled = settings_.fill >= 1.0f || (settings_.fill > 0.0f && Random::value() < settings_.fill);
    requests_.push_back({format, adUnitId, filled});
    Debug::LogDebug(std::string("ad network: ") + AdFormatName(format) + " request for " + adUnitId +
               (filled ? " will be filled" : " goes unfilled"));
    HouseAdvert advert = filled ? NextAdvert() : HouseAdvert{};
    pending_.push_back({Time::unscaledTime + settings_.loadLatencySeconds, sequence_++,
                        [done = std::move(done), filled, advert = std::move(advert)] { done(filled, advert); }});
}

void AdNetwork::Post(std::function<void()> event) {
    pending_.push_back({Time::unscaledTime, sequence_++, std::move(event)});
}

bool AdNetwork::DrawShowFailure() {
    return settings_.showFailureRate > 0.0f && Random::value() < settings_.showFailureRate;
}

HouseAdvert AdNetwork::NextAdvert() {
    if (adverts_.empty()) return {"RACER", "Race on!", Sprite()};
    // With three adverts, successive calls give 0, 1, 2, 0. Taking the remainder here keeps the
    // index in range after the list is replaced by a shorter one.
    return adverts_[nextAdvert_++ % adverts_.size()];
}

HouseAdvert AdNetwork::Choose(AdFormat format, HouseAdvert loaded) const {
    return chooser_ ? chooser_(format) : loaded;
}

void AdNetwork::OnSceneChange(std::weak_ptr<bool> alive, std::function<void()> refresh) {
    sceneWatchers_.emplace_back(std::move(alive), std::move(refresh));
}

// Life is checked twice: dead watchers are dropped now, and one that dies before the posted event
// runs is skipped then.
void AdNetwork::SceneUnloaded() {
    ++sceneChanges_;
    std::erase_if(sceneWatchers_, [](const auto& watcher) { return watcher.first.expired(); });
    for (const auto& [alive, refresh] : sceneWatchers_)
        Post([alive = alive, refresh = refresh] {
            if (!alive.expired()) refresh();
        });
}

void AdNetwork::BeforeUpdate() {
    // Events may post more; those wait for the next frame.
    std::vector<Pending> due;
    // Moves events still in the future to the front and leaves `late` at the first due one: at
    // time 10, dues of 12, 9 and 10 keep 12 and release the others. The due ones leave the queue
    // before running, because an event that posts would otherwise change the vector being walked.
    auto late = std::stable_partition(pending_.begin(), pending_.end(),
                                      [](const Pending& p) { return p.due > Time::unscaledTime; });
    std::move(late, pending_.end(), std::back_inserter(due));
    pending_.erase(late, pending_.end());
    // The sequence number breaks ties, so events due at the same time run in the order they were
    // queued.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Pending& p : due) p.event();
}
