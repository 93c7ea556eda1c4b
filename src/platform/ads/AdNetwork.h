#pragma once

#include "platform/ads/HouseAdvert.h"
#include "platform/app/AppConfig.h"
#include "platform/core/EngineSystem.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class AdFormat { Banner, Interstitial, Rewarded };

// Our own advertising network: it fills requests with house adverts after a latency in real
// seconds, and hands every event to the game on the main thread, at the start of a frame.
// Its behaviour comes from the configuration's adNetwork settings; it logs every request.
class AdNetwork final : public EngineSystem {
public:
    AdNetwork();
    static AdNetwork& Get();

    const AppConfig::AdNetwork& settings() const { return settings_; }
    void SetSettings(const AppConfig::AdNetwork& settings) { settings_ = settings; }
    // The panels the network fills requests with, in turn; none shows a plain panel.
    void SetHouseAdverts(std::vector<HouseAdvert> adverts) { adverts_ = std::move(adverts); }
    // Picks the panel an advert shows at the moment it is shown, so that it can fit that moment;
    // without a chooser an advert shows the panel it was loaded with.
    using HouseAdvertChooser = std::function<HouseAdvert(AdFormat)>;
    void SetHouseAdvertChooser(HouseAdvertChooser chooser) { chooser_ = std::move(chooser); }
    HouseAdvert Choose(AdFormat format, HouseAdvert loaded) const;
    // Runs `refresh` at the start of the frame after each scene change, while `alive` lives:
    // a banner that stays up across scenes picks its panel again for the new one.
    void OnSceneChange(std::weak_ptr<bool> alive, std::function<void()> refresh);
    // Scene changes so far: what was shown since the last one was shown in this scene.
    uint64_t sceneChanges() const { return sceneChanges_; }

    // After the latency, `filled` is called with true and the advert's content, or with false
    // when the request goes unfilled.
    void Request(AdFormat format, const std::string& adUnitId, std::function<void(bool filled, HouseAdvert)> done);
    // Runs `event` at the start of the next frame.
    void Post(std::function<void()> event);
    // Draws whether a show fails.
    bool DrawShowFailure();
    struct Requested {
        AdFormat format;
        std::string adUnitId;
        bool filled;
        bool operator==(const Requested&) const = default;
    };
    // Every request so far, in the order made.
    const std::vector<Requested>& requests() const { return requests_; }
    int requestCount() const { return static_cast<int>(requests_.size()); }

    void BeforeUpdate() override;
    void SceneUnloaded() override;
    // Before the input system and every other: events are the frame's first news.
    int order() const override { return -1000; }

private:
    struct Pending {
        double due;
        uint64_t sequence;
        std::function<void()> event;
    };
    HouseAdvert NextAdvert();

    AppConfig::AdNetwork settings_;
    std::vector<HouseAdvert> adverts_;
    size_t nextAdvert_ = 0;
    HouseAdvertChooser chooser_;
    std::vector<std::pair<std::weak_ptr<bool>, std::function<void()>>> sceneWatchers_;
    uint64_t sceneChanges_ = 0;
    std::vector<Pending> pending_;
    uint64_t sequence_ = 0;
    std::vector<Requested> requests_;
};

const char* AdFormatName(AdFormat format);
