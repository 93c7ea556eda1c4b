#pragma once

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
    struct AdNetwork {
        float fillRate = 0.9f;  // share of ad requests that get an ad, 0..1
        float loadDelaySeconds = 1.5f;
        bool operator==(const AdNetwork&) const = default;
    };
    struct Analytics {
        bool enabled = true;
        float startupCheckDelaySeconds = 3.0f;
        bool operator==(const Analytics&) const = default;
    };

    std::string identifier = "com.racer.game";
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
