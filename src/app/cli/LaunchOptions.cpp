/*
 * Turns the command line into a `LaunchOptions`, or into an exit code when the program should stop
 * at once. CLI11 checks each option's value and the options that exclude or need one another;
 * rules it is not given here, such as "needs this or that", are tested by hand after the parse.
 * Size, seed range and advert fill arrive as text in local strings and are converted once the
 * parse has accepted them. The hand checks run in a fixed order, and a later one relies on the
 * seeds that an earlier one fills in.
 */
#include "app/cli/LaunchOptions.h"

#include "app/replay/RecordedOptions.h"

#include "platform/app/Application.h"
#include "platform/core/FloatText.h"
#include "race/GameConstants.h"
#include "scenes/level/LevelLoader.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

// Bounds each side in `ParseSize`, and appears in the message for a bad --size.
constexpr int kLargestSide = 16384;
constexpr int kLargestSceneIndex = 1000;
// A year of frames at 60 a second, and a year of seconds: past that a run is a mistake.
constexpr int64_t kMostFrames = int64_t{60} * 60 * 60 * 24 * 365;
constexpr double kLongestRun = 60.0 * 60 * 24 * 365;
// Shorter than one frame runs nothing.
constexpr double kShortestRun = 1e-3;

// "WIDTHxHEIGHT", both sides 1 ... kLargestSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars takes a minus sign, so "-5x10" is read as -5 and refused by the lower bound.
    // Comparing the end pointers refuses leftovers: "800x600px" stops at the "p".
    auto [widthEnd, widthError] = std::from_chars(begin, begin + x, width);
    auto [heightEnd, heightError] = std::from_chars(begin + x + 1, end, height);
    return widthError == std::errc() && heightError == std::errc() && widthEnd == begin + x && heightEnd == end &&
           width >= 1 && height >= 1 && width <= kLargestSide && height <= kLargestSide;
}

// Digits only, as a whole number of at most 64 bits; false for anything else.
bool ParseDecimal(std::string_view text, uint64_t& value) {
    // The empty text is tested by itself, because all_of is true for no characters.
    const bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (!digits) return false;
    // With only digits left, what can still fail is the size: 18446744073709551616 is one more
    // than 64 bits hold.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// Digits only, leading zeros dropped: the library would read 0x10 as sixteen and 010 as eight,
// and a seed past 64 bits as the largest one.
const CLI::Validator kDecimal(
    [](std::string& text) {
        // Passed to `transform`, so the rewritten text is what later checks and the conversion
        // see: "010" goes on as "10". An empty return string means accepted; any other is the
        // error message.
        uint64_t value = 0;
        if (!ParseDecimal(text, value)) {
            // Tells the two failures apart: digits alone mean the number was too large, anything
            // else that it was no decimal number.
            const bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? "out of range: at most " + std::to_string(UINT64_MAX) + ", not " + text
                          : "expected a whole decimal number, not \"" + text + "\"";
        }
        text = std::to_string(value);
        return std::string();
    },
    "DECIMAL");

// Range checks let NaN through, and "1e30" seconds would run no frame at all.
const CLI::Validator kFinite(
    [](std::string& text) {
        // Stands before `CLI::Range` in the chains below. "nan" is stopped here, while "1e30" is
        // finite, passes and is left to the range check.
        double value = 0.0;
        const bool number = FloatText::ReadWhole(text, value) && std::isfinite(value);
        return number ? std::string() : "expected a finite decimal number, not \"" + text + "\"";
    },
    "NUMBER");

const CLI::Validator kNotEmpty([](std::string& text) { return text.empty() ? "expected a name, not an empty one" : ""; },
                               "NAME");

}  // namespace

// An empty result means go on; a number is the exit code to stop with. Fields of options that were
// not given keep the values `options` came with. The checks after the parse can still refuse, so
// `options` may already be filled in when a code is returned.
std::optional<int> ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App app{"Racer: a one-finger arcade car race.", "racer"};
    // Set before the options are declared, because `capture_default_str` copies the value of that
    // moment into the help text.
    options.dataDir = Application::DefaultDataFolder();

    auto* headless =
        app.add_flag("--headless", options.headless, "Run without a window or GL, as fast as the CPU allows");
    auto* offscreen = app.add_flag("--offscreen", options.offscreen,
                                   "Render without a display, on the fixed frame time (screenshots, CI)");
    // CLI11 makes an exclusion mutual, so one call covers both flags.
    headless->excludes(offscreen);
    // Starts as the default size in the same form, so the conversion after the parse gives the
    // default back when --size is not given.
    std::string size = std::to_string(options.width) + "x" + std::to_string(options.height);
    app.add_option("--size", size, "Window size in pixels, WIDTHxHEIGHT")
        ->check(CLI::Validator(
            [](std::string& text) {
                int w = 0;
                int h = 0;
                return ParseSize(text, w, h) ? std::string()
                                             : "expected WIDTHxHEIGHT with sides 1 ... " + std::to_string(kLargestSide);
            },
            "WxH"))
        ->capture_default_str();
    app.add_option("--screenshot", options.screenshot, "Save the last frame of an off-screen run to this PNG file")
        ->check(kNotEmpty)
        ->needs(offscreen);
    app.add_option("--audio-out", options.audioOut,
                   "Write the sound of a headless or off-screen run to this WAV file (48 kHz, 16-bit stereo)")
        ->check(kNotEmpty);
    app.add_option("--data-dir", options.dataDir, "Folder for the save file, preferences and logs")
        ->check(kNotEmpty)
        ->capture_default_str();
    // CLI11 puts a transform ahead of the checks, so the range check is given a plain decimal
    // number. "0x10" is refused by `kDecimal` and never converted.
    app.add_option("--scene", options.scene, "First scene by build index (default 0; off-screen pictures default to the test scene)")
        ->transform(kDecimal)
        ->check(CLI::Range(0, kLargestSceneIndex));
    app.add_option("--frames", options.frames, "Run length in frames")
        ->transform(kDecimal)
        ->check(CLI::Range(int64_t{1}, kMostFrames));
    // The limits match those of --frames in spirit: from a thousandth of a second to 31,536,000
    // seconds.
    app.add_option("--seconds", options.seconds, "Run length in seconds of real time")
        ->check(kFinite)
        ->check(CLI::Range(kShortestRun, kLongestRun));
    app.add_option("--frame-time", options.frameTime,
                   "Fixed frame time of headless and off-screen runs, in seconds of real time")
        ->check(kFinite)
        ->check(CLI::Range(1e-4, 1.0))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of all randomness: the same seed and input give the same run")
        ->transform(kDecimal)
        ->capture_default_str();
    app.add_option("--platform", options.platform, "Platform whose behaviour to follow")
        ->check(CLI::IsMember({"desktop", "android"}))
        ->capture_default_str();
    app.add_option("--log-level", options.logLevel, "Least important log lines shown")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))
        ->capture_default_str();
    app.add_option("--capture-car-images", options.captureCarImages,
                   "Film every car on a transparent background into this folder as <id>.png, and stop")
        ->needs(offscreen);
    app.add_flag("--validate-levels", options.validateLevels, "Check every level file, print what is wrong and stop");
    // Excluding by name works only for an option that is already declared, so --scene has to stay
    // above this one.
    auto* driveTest = app.add_option("--drive-test", options.driveTest,
                                     "Drive this level with a bot at every start until all finish or get stuck")
                          ->transform(kDecimal)
                          ->check(CLI::Range(1, kLevelCount))
                          ->excludes("--scene");
    app.add_option("--drive-speed", options.driveSpeed, "Top speed of the drive test's bots, km/h")
        ->check(kFinite)
        ->check(CLI::Range(50.0f, 400.0f))
        ->capture_default_str()
        ->needs(driveTest);

    // The drive test's bots race alone: a scripted finger there would wait for a start screen that never comes.
    auto* autoplay = app.add_flag("--autoplay", options.autoplay,
                                  "A scripted finger plays to the garage, then the results are printed")
                         ->excludes(driveTest);
    // `needs` works one way: this option requires --autoplay, while --autoplay alone plays the
    // default number of levels.
    app.add_option("--autoplay-levels", options.autoplayLevels, "Levels the autoplay plays in a row")
        ->transform(kDecimal)
        ->check(CLI::Range(1, 1000))
        ->capture_default_str()
        ->needs(autoplay);
    app.add_option("--autoplay-until", options.autoplayUntil,
                   "Where the last level stops: the garage, or its place screen (for a picture of it)")
        ->check(CLI::IsMember({"garage", "place-screen", "level-done"}))
        ->capture_default_str()
        ->needs(autoplay);
    // Has no `needs(autoplay)`, since a campaign accepts it as well; that either-or is tested
    // after the parse, as it is for --seeds.
    app.add_option("--garage-policy", options.garagePolicy,
                   "What the autoplay buys in the garage: nothing, upgrades of its car, or upgrades and then the "
                   "next car")
        ->check(CLI::IsMember({"none", "upgrade", "buy"}))
        ->capture_default_str();
    app.add_option("--results-json", options.resultsJson, "Write every race's results to this file as a JSON array");
    auto* record = app.add_option("--record", options.record,
                                  "Write the run's input, seed, options and starting save to this file, to replay it")
                       ->check(kNotEmpty)
                       ->excludes(driveTest);
    // These exclusions cover only options that have a pointer here. The recorded options and the
    // other tools are compared with --replay after the parse.
    auto* replay = app.add_option("--replay", options.replay, "Play a run recorded with --record again")
                       ->check(kNotEmpty)
                       ->excludes(autoplay)
                       ->excludes(driveTest);
    // Declared after the options it excludes, whose pointers must exist by now. --headless is not
    // among them, so the two may be given together.
    auto* campaign = app.add_option("--campaign", options.campaign,
                                    "Autoplay this many levels from a fresh save for every seed of --seeds, in "
                                    "parallel processes, and write a report into --report")
                         ->transform(kDecimal)
                         ->check(CLI::Range(1, 1000))
                         ->excludes(autoplay)
                         ->excludes(offscreen)
                         ->excludes("--scene")
                         ->excludes(driveTest)
                         ->excludes(record)
                         ->excludes(replay);
    // The need in the other direction, a campaign without a folder, is tested after the parse with
    // a message of its own.
    app.add_option("--report", options.reportDir, "Folder for the campaign's results.json, report.md and report.png")
        ->needs(campaign);
    // Kept as text, because the two ends are split and read by `ParseDecimal` below, under the
    // same digits-only rule as --seed.
    std::string seeds;
    auto* seedRange = app.add_option("--seeds", seeds, "Autoplay every seed from A to B, A-B, one process per seed")
                          ->excludes(record);
    // A given value is 1 or more; `Sweep` takes 0 or less as one process per core.
    app.add_option("--jobs", options.jobs, "Processes a --seeds sweep runs at once (default: one per core)")
        ->transform(kDecimal)
        ->check(CLI::Range(1, 256))
        ->needs(seedRange);

    app.add_flag("--autoplay-adverts", options.autoplayAdverts,
                 "With --autoplay: press the place screen's money offer and empty power-up buttons, and watch "
                 "their adverts as --ad-watch says")
        ->needs(autoplay);
    app.add_flag("--offline", options.offline, "No network: adverts still show, analytics events are not asked for");
    // Text as well, since two words are allowed beside a number; an empty string afterwards means
    // the option was not given.
    std::string fill;
    app.add_option("--ad-fill", fill, "Share of advert requests filled: always, never or a number from 0 to 1")
        ->check(CLI::Validator(
            [](std::string& text) {
                // The two words are accepted here and get their numbers, 1 and 0, after the parse.
                if (text == "always" || text == "never") return std::string();
                char* end = nullptr;
                const double share = std::strtod(text.c_str(), &end);
                // The first test refuses text in which no number was found, the second leftovers
                // such as the "x" in "0.5x". "nan" fails because both comparisons with it are
                // false.
                return end != text.c_str() && *end == '\0' && share >= 0.0 && share <= 1.0
                           ? std::string()
                           : std::string("expected always, never or a number from 0 to 1");
            },
            "FILL"));
    app.add_option("--ad-latency", options.adLatency, "Real seconds an advert takes to load")
        ->check(kFinite)
        ->check(CLI::Range(0.0f, 60.0f));
    app.add_option("--ad-show-failures", options.adShowFailureRate, "Share of advert shows that fail")
        ->check(kFinite)
        ->check(CLI::Range(0.0f, 1.0f));
    app.add_option("--ad-watch", options.adWatch,
                   "How full-screen adverts are watched: to the end, closed early, or by a person")
        ->check(CLI::IsMember({"end", "early", "person"}));
    app.add_option("--analytics-endpoint", options.analyticsEndpoint,
                   "http:// or https:// address the analytics events are posted to")
        ->check(CLI::Validator(
            [](std::string& text) {
                // Looks at the beginning only; the rest of the address is not examined here.
                return text.starts_with("http://") || text.starts_with("https://")
                           ? std::string()
                           : std::string("expected an http:// or https:// address");
            },
            "URL"));

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Asking for help is a ParseError too in CLI11, so it has to be caught first. `exit`
        // prints the help text and returns 0.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        // Called for the message it prints; its own number is dropped, so that a bad command line
        // ends with 2 here as in the checks below.
        app.exit(e);
        return 2;
    }
    // The result needs no test: a given size has passed the same function in its validator.
    ParseSize(size, options.width, options.height);
    if (!seeds.empty()) {
        // Split at the first dash, so "1-2-3" leaves "2-3" for the second number, which is refused
        // for not being digits alone. Without a dash the test below stops before the substrings
        // are taken.
        const std::size_t dash = seeds.find('-');
        uint64_t first = 0, last = 0;
        if (dash == std::string::npos || !ParseDecimal(std::string_view(seeds).substr(0, dash), first) ||
            !ParseDecimal(std::string_view(seeds).substr(dash + 1), last) || first > last) {
            std::fprintf(stderr, "racer: --seeds %s: expected A-B with A <= B, e.g. 0-15\n", seeds.c_str());
            return 2;
        }
        // Compares the difference rather than the count, as last - first + 1 would wrap to 0 for
        // the full 64-bit range. A range of exactly `kMostSeeds` seeds still passes.
        if (last - first >= LaunchOptions::kMostSeeds) {
            std::fprintf(stderr, "racer: --seeds %s: at most %llu seeds at a time\n", seeds.c_str(),
                         static_cast<unsigned long long>(LaunchOptions::kMostSeeds));
            return 2;
        }
        options.seeds = {first, last};
    }
    if (options.campaign) {
        if (options.reportDir.empty()) {
            std::fprintf(stderr, "racer: --campaign needs --report DIR, the folder its results and report go into\n");
            return 2;
        }
        // A campaign without --seeds plays seed 0 alone. This also marks it as a run of several
        // processes for the --audio-out check further down.
        if (!options.seeds) options.seeds = {0, 0};
    }
    // The garage policy and the seeds are the autoplay's, alone or in a campaign.
    for (const char* name : {"--garage-policy", "--seeds"})
        if (app.count(name) > 0 && !options.autoplay && !options.campaign) {
            // `count` sees only what was typed, so the garage policy's default value does not lead
            // here.
            std::fprintf(stderr, "racer: %s needs --autoplay or --campaign\n", name);
            return 2;
        }
    // The validator has already limited the text to the two words or a share from 0 to 1. With no
    // --ad-fill, `options.adFill` is left as it was.
    if (fill == "always") options.adFill = 1.0f;
    else if (fill == "never") options.adFill = 0.0f;
    else if (!fill.empty()) options.adFill = std::strtof(fill.c_str(), nullptr);
    // The races of a game, an autoplay, a sweep or a replay; the tools race none of their own.
    if (!options.resultsJson.empty() &&
        (options.driveTest || options.campaign || options.validateLevels || !options.captureCarImages.empty())) {
        // A campaign is refused along with the tools, as its results.json goes into the --report
        // folder.
        std::fprintf(stderr, "racer: --results-json writes the races of a game, an autoplay or a replay, not a tool's\n");
        return 2;
    }
    if (!options.replay.empty()) {
        // Goes through the options actually given, not those at their defaults, and stops at the
        // first one that the recording supplies itself.
        for (const CLI::Option* given : app.get_options())
            if (given->count() > 0 && RecordedOptions::IsRecorded(given->get_name())) {
                std::fprintf(stderr, "racer: --replay plays the recording's own %s; leave it out\n",
                             given->get_name().c_str());
                return 2;
            }
        // --drive-test is missing from this test because its exclusion was declared with the
        // option; the same holds for --record below.
        if (!options.captureCarImages.empty() || options.validateLevels) {
            std::fprintf(stderr, "racer: --replay plays a game; it cannot be a tool's run too\n");
            return 2;
        }
    }
    // Recording is refused for the two tools that play no game. A sweep of --seeds and a campaign
    // were already excluded during the parse.
    if (!options.record.empty() && (!options.captureCarImages.empty() || options.validateLevels)) {
        std::fprintf(stderr, "racer: --record records a game or an autoplay, not a tool's run\n");
        return 2;
    }
    // The script replaces the input source, and with it the window's close button.
    if (options.autoplay && !options.headless && !options.offscreen) {
        // Comes after the parse because either of two flags will do, while `needs` would demand
        // both.
        std::fprintf(stderr, "racer: --autoplay needs --headless or --offscreen; in a window the mouse is the finger\n");
        return 2;
    }
    // One file cannot take the sound of several processes, so any seed range is refused, even with
    // --headless. As a campaign always has its seeds filled in by now, it is refused too.
    if (!options.audioOut.empty() && ((!options.headless && !options.offscreen) || options.seeds)) {
        std::fprintf(stderr, "racer: --audio-out needs --headless or --offscreen, and one run; a window plays its sound\n");
        return 2;
    }
    // The whole command line was accepted, and the caller goes on with the filled `options`.
    return std::nullopt;
}
