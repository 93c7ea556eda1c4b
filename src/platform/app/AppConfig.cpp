#include "platform/app/AppConfig.h"

#include "platform/storage/File.h"
#include "platform/storage/JsonText.h"

#include <nlohmann/json.hpp>

#include <limits>
#include <utility>

namespace {

using nlohmann::json;

// Thrown inside the parser only; Load turns it into the result's error.
struct FieldError {
    std::string field;
    std::string problem;
};

// Reads the fields of one JSON object, naming each by its dotted path.
class Fields {
public:
    Fields(const json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

    Fields Object(const char* key) const {
        const json& value = At(key, "an object");
        if (!value.is_object()) throw FieldError{Name(key), "expected an object"};
        return Fields(value, Name(key));
    }

    std::string String(const char* key) const {
        const json& value = At(key, "a string");
        if (!value.is_string()) throw FieldError{Name(key), "expected a string"};
        if (value.get_ref<const std::string&>().empty()) throw FieldError{Name(key), "expected a non-empty string"};
        return value.get<std::string>();
    }

    std::string HttpsAddress(const char* key) const {
        const json& value = At(key, "an https:// address");
        const std::string scheme = "https://";
        if (!value.is_string() || value.get_ref<const std::string&>().size() <= scheme.size() ||
            value.get_ref<const std::string&>().compare(0, scheme.size(), scheme) != 0)
            throw FieldError{Name(key), "expected an https:// address"};
        return value.get<std::string>();
    }

    bool Bool(const char* key) const {
        const json& value = At(key, "true or false");
        if (!value.is_boolean()) throw FieldError{Name(key), "expected true or false"};
        return value.get<bool>();
    }

    float Number(const char* key, double min, double max, const std::string& expected) const {
        const json& value = At(key, expected);
        if (!value.is_number() || value.get<double>() < min || value.get<double>() > max)
            throw FieldError{Name(key), "expected " + expected};
        return value.get<float>();
    }

    int Integer(const char* key, int min, int max) const {
        const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
        const json& value = At(key, expected);
        if (!value.is_number_integer() || value.get<int64_t>() < min || value.get<int64_t>() > max)
            throw FieldError{Name(key), "expected " + expected};
        return value.get<int>();
    }

    // "always", "never" or a share from 0 to 1.
    float Fill(const char* key) const {
        const std::string expected = "\"always\", \"never\" or a number from 0 to 1";
        const json& value = At(key, expected);
        if (value == "always") return 1.0f;
        if (value == "never") return 0.0f;
        if (!value.is_number() || value.get<double>() < 0.0 || value.get<double>() > 1.0)
            throw FieldError{Name(key), "expected " + expected};
        return value.get<float>();
    }

    AdWatch Watch(const char* key) const {
        const std::string expected = "\"end\", \"early\" or \"person\"";
        const json& value = At(key, expected);
        if (value == "end") return AdWatch::ToEnd;
        if (value == "early") return AdWatch::CloseEarly;
        if (value == "person") return AdWatch::Person;
        throw FieldError{Name(key), "expected " + expected};
    }

    // Empty, or an http:// or https:// address with a host.
    std::string Endpoint(const char* key) const {
        const std::string expected = "\"\" or an http:// or https:// address";
        const json& value = At(key, expected);
        if (!value.is_string()) throw FieldError{Name(key), "expected " + expected};
        const std::string& text = value.get_ref<const std::string&>();
        if (!text.empty() && !IsHttpAddress(text)) throw FieldError{Name(key), "expected " + expected};
        return text;
    }

private:
    static bool IsHttpAddress(const std::string& text) {
        for (const std::string scheme : {"http://", "https://"})
            if (text.size() > scheme.size() && text.compare(0, scheme.size(), scheme) == 0 &&
                text[scheme.size()] != '/' && text.find_first_of(" \t\r\n") == std::string::npos)
                return true;
        return false;
    }

    const json& At(const char* key, const std::string& expected) const {
        const auto found = object_.find(key);
        if (found == object_.end()) throw FieldError{Name(key), "missing, expected " + expected};
        return *found;
    }

    std::string Name(const char* key) const { return prefix_.empty() ? key : prefix_ + "." + key; }

    const json& object_;
    std::string prefix_;
};

AppConfig ReadConfig(const json& root) {
    const Fields fields(root, "");
    AppConfig config;
    config.identifier = fields.String("identifier");
    config.internetReachable = fields.Bool("internetReachable");
    config.storeWebPage = fields.HttpsAddress("storeWebPage");

    const Fields adUnits = fields.Object("adUnits");
    config.adUnits.banner = adUnits.String("banner");
    config.adUnits.interstitial = adUnits.String("interstitial");
    config.adUnits.rewarded = adUnits.String("rewarded");

    const Fields privacy = fields.Object("privacyPolicyUrls");
    config.privacyPolicyUrls.privacyPolicyUrl = privacy.HttpsAddress("privacyPolicyUrl");
    config.privacyPolicyUrls.adsPrivacyPolicyUrl = privacy.HttpsAddress("adsPrivacyPolicyUrl");

    constexpr double kForever = std::numeric_limits<float>::max();
    const Fields adNetwork = fields.Object("adNetwork");
    config.adNetwork.fill = adNetwork.Fill("fill");
    config.adNetwork.loadLatencySeconds =
        adNetwork.Number("loadLatencySeconds", 0.0, kForever, "a number of seconds, 0 or more");
    config.adNetwork.showFailureRate = adNetwork.Number("showFailureRate", 0.0, 1.0, "a number from 0 to 1");
    config.adNetwork.watch = adNetwork.Watch("watch");

    const Fields analytics = fields.Object("analytics");
    config.analytics.enabled = analytics.Bool("enabled");
    config.analytics.startupCheckDelaySeconds =
        analytics.Number("startupCheckDelaySeconds", 0.0, kForever, "a number of seconds, 0 or more");
    config.analytics.endpoint = analytics.Endpoint("endpoint");
    config.analytics.outboxMaxLines = analytics.Integer("outboxMaxLines", 1, 10'000'000);
    return config;
}

}  // namespace

AppConfigResult AppConfig::Load(const std::string& path) {
    const File::ReadResult read = File::Read(path);
    if (read.status == File::ReadResult::Status::Missing) return {std::nullopt, path + ": missing"};
    if (read.status != File::ReadResult::Status::Read) return {std::nullopt, path + ": cannot be read: " + read.reason};
    return Parse(read.text, path);
}

AppConfigResult AppConfig::Parse(const std::string& text, const std::string& source) {
    const std::string& path = source;
    const JsonText::Parsed parsed = JsonText::Parse(text);
    if (!parsed.root) return {std::nullopt, path + ": " + parsed.error};
    const json& root = *parsed.root;
    if (!root.is_object()) return {std::nullopt, path + ": expected a JSON object at the top"};
    try {
        return {ReadConfig(root), ""};
    } catch (const FieldError& e) {
        return {std::nullopt, path + ": " + e.field + ": " + e.problem};
    }
}
