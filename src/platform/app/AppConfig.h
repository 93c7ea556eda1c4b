#pragma once

#include "platform/ads/AdWatch.h"

#include <optional>
#include <string>

struct AppConfigResult;

// The game's settings from assets/config.json. The initial values are the
// shipped file's, used when it cannot be loaded.
struct AppConfig {
    struct AdUnits {
        std::string banner = "ca-app-pub-7204851902645713/3910573324";
        std::string interstitial = "ca-app-pub-7204851902645713/6286401751";
        std::string rewarded = "ca-app-pub-7204851902645713/8129917052";
        bool operator==(const AdUnits&) const = default;
    };
    struct PrivacyPolicyUrls {
        std::string privacyPolicyUrl = "https://racer-game.example.com/privacy";
        std::string adsPrivacyPolicyUrl = "https://racer-game.example.com/privacy/ads";
        bool operator==(const PrivacyPolicyUrls&) const = default;
    };
    // Our own house-advert network.
    struct AdNetwork {
        // Share of ad requests that get an advert, drawn from the seeded generator: 1 always, 0 never.
        float fill = 1.0f;
        // Real seconds from a request to its loaded or failed-to-load event.
        float loadLatencySeconds = 0.5f;
        // Share of shows that fail instead of showing.
        float showFailureRate = 0.0f;
        AdWatch watch = AdWatch::ToEnd;
        bool operator==(const AdNetwork&) const = default;
    };
    struct Analytics {
        // Off: the client's start-up check fails and no event is ever logged.
        bool enabled = true;
        // Real seconds the start-up check takes on its worker thread.
        float startupCheckDelaySeconds = 0.3f;
        // http:// or https:// address the outbox is posted to; empty keeps the events on disk only.
        std::string endpoint;
        // The outbox drops its oldest lines beyond this many.
        int outboxMaxLines = 10000;
        bool operator==(const Analytics&) const = default;
    };

    std::string identifier = "com.racer.game";
    // An app's page on the store's web site is this address followed by its package identifier.
    std::string storeWebPage = "https://play.google.com/store/apps/details?id=";
    bool internetReachable = true;
    AdUnits adUnits;
    PrivacyPolicyUrls privacyPolicyUrls;
    AdNetwork adNetwork;
    Analytics analytics;

    bool operator==(const AppConfig&) const = default;

    // Every field is required; the first fault found is reported as
    // "<path>: <field>: <what was expected>".
    static AppConfigResult Load(const std::string& path);
    // `source` names the text in messages, as a path would.
    static AppConfigResult Parse(const std::string& text, const std::string& source);
};

struct AppConfigResult {
    std::optional<AppConfig> config;
    std::string error;  // empty when config is set
};
