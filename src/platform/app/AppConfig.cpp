/*
 * Turns a JSON file into a checked AppConfig, or into a message that says where it went wrong.
 * Load reads the text and hands it to Parse, which checks the syntax and the top-level object
 * before ReadConfig goes through the members. The small readers at the top each check one kind of
 * value and report a bad one through Fail, which surfaces as a MemberError; Parse catches it, so
 * the caller gets a result without a config instead of an exception.
 */
#include "platform/app/AppConfig.h"

#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"
#include "platform/storage/MemberReader.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

namespace {

using nlohmann::json;

std::string NonEmpty(const MemberReader& fields, const char* key) {
    std::string text = fields.String(key);
    if (text.empty()) fields.Fail(key, "expected a non-empty string");
    return text;
}

std::string HttpsAddress(const MemberReader& fields, const char* key) {
    const json& value = fields.Member(key, "an https:// address");
    const std::string scheme = "https://";
    if (!value.is_string() || value.get_ref<const std::string&>().size() <= scheme.size() ||
        value.get_ref<const std::string&>().compare(0, scheme.size(), scheme) != 0)
        fields.Fail(key, "expected an https:// address");
    return value.get<std::string>();
}

float Seconds(const MemberReader& fields, const char* key) {
    const std::string expected = "a number of seconds, 0 or more";
    const json& value = fields.Member(key, expected);
    // Compared as a double, before narrowing: 1e39 is a valid JSON number but beyond the float
    // range, so it is refused here rather than converted.
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > std::numeric_limits<float>::max())
        fields.Fail(key, "expected " + expected);
    return value.get<float>();
}

// "always", "never" or a share from 0 to 1.
float Fill(const MemberReader& fields, const char* key) {
    const std::string expected = "\"always\", \"never\" or a number from 0 to 1";
    const json& value = fields.Member(key, expected);
    // Comparing a number with text is simply false, so numeric values fall through to the range
    // check, where both 0 and 1 are allowed.
    if (value == "always") return 1.0f;
    if (value == "never") return 0.0f;
    if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
        fields.Fail(key, "expected " + expected);
    return value.get<float>();
}

AdWatch Watch(const MemberReader& fields, const char* key) {
    const std::string expected = "\"end\", \"early\" or \"person\"";
    const json& value = fields.Member(key, expected);
    if (value == "end") return AdWatch::ToEnd;
    if (value == "early") return AdWatch::CloseEarly;
    if (value == "person") return AdWatch::Person;
    // The function has no return after this line and relies on Fail not coming back.
    fields.Fail(key, "expected " + expected);
}

bool IsHttpAddress(const std::string& text) {
    for (const std::string scheme : {"http://", "https://"})
        if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0 &&
            text[scheme.size()] != '/' && text.find_first_of(" \t\r\n") == std::string::npos)
            return true;
    return false;
}

// Empty, or an http:// or https:// address with a host.
std::string Endpoint(const MemberReader& fields, const char* key) {
    const std::string expected = "\"\" or an http:// or https:// address";
    const json& value = fields.Member(key, expected);
    if (!value.is_string()) fields.Fail(key, "expected " + expected);
    const std::string& text = value.get_ref<const std::string&>();
    // The empty string is let through on purpose as a valid setting; only text that is present has
    // to look like an address.
    if (!text.empty() && !IsHttpAddress(text)) fields.Fail(key, "expected " + expected);
    return text;
}

// Members are read in a fixed order and the first bad one ends the reading, so one problem is
// reported at a time and a half-filled config never leaves this function.
AppConfig ReadConfig(const json& root) {
    const MemberReader fields(root, "");
    AppConfig config;
    config.identifier = NonEmpty(fields, "identifier");
    config.internetReachable = fields.Bool("internetReachable");
    config.storeWebPage = HttpsAddress(fields, "storeWebPage");

    // Each nested object gets a reader of its own, so the keys below are looked up inside that
    // section and not at the root.
    const MemberReader adUnits = fields.Object("adUnits");
    config.adUnits.banner = NonEmpty(adUnits, "banner");
    config.adUnits.interstitial = NonEmpty(adUnits, "interstitial");
    config.adUnits.rewarded = NonEmpty(adUnits, "rewarded");

    const MemberReader privacy = fields.Object("privacyPolicyUrls");
    config.privacyPolicyUrls.privacyPolicyUrl = HttpsAddress(privacy, "privacyPolicyUrl");
    config.privacyPolicyUrls.adsPrivacyPolicyUrl = HttpsAddress(privacy, "adsPrivacyPolicyUrl");

    const MemberReader adNetwork = fields.Object("adNetwork");
    config.adNetwork.fill = Fill(adNetwork, "fill");
    config.adNetwork.loadLatencySeconds = Seconds(adNetwork, "loadLatencySeconds");
    // Unlike `fill`, this takes a plain number only; the words "always" and "never" are not
    // accepted.
    config.adNetwork.showFailureRate = adNetwork.Float("showFailureRate", {0.0f, 1.0f});
    config.adNetwork.watch = Watch(adNetwork, "watch");

    const MemberReader analytics = fields.Object("analytics");
    config.analytics.enabled = analytics.Bool("enabled");
    config.analytics.startupCheckDelaySeconds = Seconds(analytics, "startupCheckDelaySeconds");
    config.analytics.endpoint = Endpoint(analytics, "endpoint");
    // At least 1, so the outbox is never configured to hold no lines at all.
    config.analytics.outboxMaxLines = analytics.Int("outboxMaxLines", {1, 10'000'000});
    return config;
}

}  // namespace

AppConfigResult AppConfig::Load(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    // A missing file is told apart from one that exists but cannot be read, because only the
    // latter has a reason to pass on.
    if (read.status == File::ReadResult::Status::Missing) return {std::nullopt, path + ": missing"};
    if (read.status != File::ReadResult::Status::Read) return {std::nullopt, path + ": cannot be read: " + read.reason};
    return Parse(read.text, path);
}

// `source` is used only as the prefix of messages and nothing is opened here, so text from
// anywhere can be parsed. An array at the top, with the source "app.json", gives "app.json:
// expected a JSON object at the top".
AppConfigResult AppConfig::Parse(const std::string& text, const std::string& source) {
    const std::string& path = source;
    const JsonText::Parsed parsed = JsonText::Parse(text);
    if (!parsed.root) return {std::nullopt, path + ": " + parsed.error};
    const json& root = *parsed.root;
    if (!root.is_object()) return {std::nullopt, path + ": expected a JSON object at the top"};
    try {
        // An empty error goes with a filled config; each failing return has no config and a
        // message instead.
        return {ReadConfig(root), ""};
    } catch (const MemberError& e) {
        return {std::nullopt, path + ": " + e.member + ": " + e.problem};
    }
}
