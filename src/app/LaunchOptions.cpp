/*
 * Binds each command line option to a field of LaunchOptions through CLI11, so parsing writes
 * straight into the caller's struct. An empty return means the program goes on with those values;
 * otherwise it holds the exit code to leave with.
 */
#include "app/LaunchOptions.h"

#include "platform/app/Application.h"

#include <CLI/CLI.hpp>

std::optional<int> ParseLaunchOptions(int argc, const char* const* argv, LaunchOptions& options) {
    CLI::App app{"Racer: a one-finger arcade car race.", "racer"};
    // Has to be set before the option is added: capture_default_str copies the field's current
    // value into the help text.
    options.dataDir = Application::DefaultPersistentDataPath();

    app.add_flag("--headless", options.headless, "Run without a window or GL, as fast as the CPU allows");
    app.add_option("--data-dir", options.dataDir, "Folder for the save file, preferences and logs")
        ->capture_default_str();
    app.add_option("--scene", options.scene, "First scene by build index")->check(CLI::NonNegativeNumber)
        ->capture_default_str();
    // This field and `seconds` stay empty unless given, which tells no limit apart from a chosen
    // one.
    app.add_option("--frames", options.frames, "Headless run length in frames")->check(CLI::PositiveNumber);
    app.add_option("--seconds", options.seconds, "Headless run length in seconds of real time")
        ->check(CLI::PositiveNumber);
    app.add_option("--frame-time", options.frameTime, "Headless fixed frame time in seconds of real time")
        ->check(CLI::Range(1e-4, 1.0))
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of all randomness: the same seed and input give the same run")
        ->capture_default_str();
    app.add_option("--platform", options.platform, "Platform whose behaviour to follow")
        ->check(CLI::IsMember({"desktop", "android"}))
        ->capture_default_str();
    app.add_option("--log-level", options.logLevel, "Least important log lines shown")
        ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}))
        ->capture_default_str();

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // CallForHelp is itself a ParseError, so it must be caught first or asking for help would
        // return 2.
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        app.exit(e);
        return 2;
    }
    return std::nullopt;
}
