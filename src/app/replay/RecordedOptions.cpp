/*
 * Turns the options that shape a run into name and value settings for a recording, and turns such
 * settings back into options for a replay. Of writes them in command-line form, so Apply can check
 * the names and then leave the values to the ordinary option parser. An option added to Of must
 * also be in kSettings and be copied at the end of Apply, or it will be refused or lost.
 */
#include "app/replay/RecordedOptions.h"

#include "app/cli/LaunchOptions.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

namespace {

constexpr const char* kOffline = "--offline";
constexpr const char* kSettings[] = {"--platform", "--size",        "--scene",            "--ad-fill",
                                     "--ad-latency", "--ad-show-failures", "--ad-watch", kOffline};
// Decided by the recording itself, never by the command line of a replay.
constexpr const char* kFromTheFile[] = {"--seed", "--frames", "--seconds", "--frame-time"};

// Nine significant digits are enough for a float to read back as the same value: 0.1f is written
// as 0.100000001.
std::string Exact(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

bool Known(const std::string& name) {
    return std::any_of(std::begin(kSettings), std::end(kSettings), [&](const char* s) { return name == s; });
}

}  // namespace

namespace RecordedOptions {

std::vector<InputRecording::Setting> Of(const LaunchOptions& options, int firstScene) {
    std::vector<InputRecording::Setting> settings = {
        {"--platform", options.platform},
        {"--size", std::to_string(options.width) + "x" + std::to_string(options.height)},
        {"--scene", std::to_string(firstScene)}};
    // Unset overrides are left out, so they are still unset after a replay applies the settings.
    if (options.adFill) settings.push_back({"--ad-fill", Exact(*options.adFill)});
    if (options.adLatency) settings.push_back({"--ad-latency", Exact(*options.adLatency)});
    if (options.adShowFailureRate) settings.push_back({"--ad-show-failures", Exact(*options.adShowFailureRate)});
    if (options.adWatch) settings.push_back({"--ad-watch", *options.adWatch});
    if (options.offline) settings.push_back({kOffline, ""});
    return settings;
}

bool IsRecorded(const std::string& option) {
    return Known(option) ||
           std::any_of(std::begin(kFromTheFile), std::end(kFromTheFile), [&](const char* s) { return option == s; });
}

std::optional<std::string> Apply(const std::vector<InputRecording::Setting>& settings, LaunchOptions& options) {
    std::vector<std::string> words = {"racer"};
    for (const InputRecording::Setting& setting : settings) {
        if (!Known(setting.name)) return "it sets " + setting.name + ", which no recording may";
        // The count includes the setting itself, so more than 1 means a repeat.
        if (std::count_if(settings.begin(), settings.end(), [&](const auto& s) { return s.name == setting.name; }) > 1)
            return "it sets " + setting.name + " twice";
        if (setting.name == kOffline && !setting.value.empty()) return "it gives --offline a value";
        words.push_back(setting.name);
        // The offline switch goes in as a single word, without its empty value.
        if (setting.name != kOffline) words.push_back(setting.value);
    }
    // Filled only once words is complete, since growing that vector could move its strings and
    // leave these pointers dangling.
    std::vector<const char*> argv;
    for (const std::string& word : words) argv.push_back(word.c_str());
    // Parsing into a fresh object leaves the caller's options untouched on refusal. Any exit code
    // counts as a refusal, even 0.
    LaunchOptions recorded;
    if (ParseLaunchOptions(static_cast<int>(argv.size()), argv.data(), recorded))
        return "its options are ones this version refuses (above)";
    // Settings missing from the recording overwrite the caller's values with defaults; fields not
    // listed here keep what the caller had.
    options.platform = recorded.platform;
    options.width = recorded.width;
    options.height = recorded.height;
    options.scene = recorded.scene;
    options.offline = recorded.offline;
    options.adFill = recorded.adFill;
    options.adLatency = recorded.adLatency;
    options.adShowFailureRate = recorded.adShowFailureRate;
    options.adWatch = recorded.adWatch;
    return std::nullopt;
}

}  // namespace RecordedOptions
