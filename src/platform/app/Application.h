#pragma once

#include "platform/app/AppConfig.h"
#include "platform/app/NetworkReachability.h"
#include "platform/app/PlatformKind.h"

#include <functional>
#include <string>

// Process-wide facts about the running game, set once at start-up (and by tests).
// Main thread only, except quitRequested().
struct Application {
    static PlatformKind platform();
    static void SetPlatform(PlatformKind platform);

    // Where saves and preferences live. Adopts (and creates) the default on first use.
    static std::string dataFolder();
    // Creates the folder when missing; false (logged) when that fails, the path is kept anyway.
    static bool SetDataFolder(const std::string& path);
    // $XDG_DATA_HOME/racer, else ~/.local/share/racer.
    static std::string DefaultDataFolder();
    // $XDG_CACHE_HOME/racer, else ~/.cache/racer: what the game can make again, kept to save time.
    static std::string DefaultCachePath();

    // The assets folder: $RACER_ASSETS, else assets/ beside the binary or one
    // folder up, else the source tree's.
    static std::string dataPath();
    // The running program's own folder, where the build puts the files it runs beside it; empty
    // when it cannot be told.
    static std::string programFolder();

    // dataPath()/config.json.
    static AppConfigResult LoadConfig();
    static AppConfigResult LoadConfig(const std::string& path);
    // Loaded on first use; a faulty file is logged and the built-in values used.
    // The reference stays valid until SetConfig or ResetForTests.
    static const AppConfig& config();
    static void SetConfig(const AppConfig& config);

    static std::string identifier();
    static NetworkReachability internetReachability();

    // Only https: and market: addresses are opened; anything else is refused
    // (logged, false). Without a display the address is only logged.
    static bool OpenAddress(const std::string& url);
    // Receives accepted addresses instead of xdg-open; an empty function restores it.
    static void SetUrlOpenerForTests(std::function<void(const std::string&)> opener);

    static void Quit();
    static bool quitRequested();

    static void ResetForTests();
};
