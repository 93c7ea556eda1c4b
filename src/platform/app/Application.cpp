/*
 * Answers questions about the running game from one state object that is made on first use. The
 * data folder and the settings start out undecided; the first read works each out and keeps it, so
 * a setter called earlier takes the place of the default. The data and cache folders and the
 * assets path look at an environment variable first and fall back from there. An address has to
 * pass a filter before it reaches the opener set by a test or the desktop's launcher.
 */
#include "platform/app/Application.h"

#include "platform/app/UrlLauncher.h"
#include "platform/log/Debug.h"
#include "platform/storage/Directory.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

// An empty optional means "not decided yet", which is what makes dataFolder() and config() work
// out their defaults.
struct AppState {
    PlatformKind platform = PlatformKind::Desktop;
    std::optional<std::string> dataFolder;
    std::optional<AppConfig> config;
    std::function<void(const std::string&)> urlOpener;
    // Atomic because quitRequested() may be asked from other threads; the plain fields belong to
    // the main thread.
    std::atomic<bool> quitRequested = false;
};

AppState& State() {
    // Never destroyed: other statics may ask for paths while the process exits.
    static AppState& state = *new AppState;
    return state;
}

// Unset and set to nothing both come back empty, so one test is enough for callers to move on to
// their fallback.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// scheme://something, the scheme compared case-insensitively; control characters and
// spaces never belong in an address.
bool IsOpenable(const std::string& url) {
    // Without the cast, bytes from 0x80 up would be negative where char is signed and would be
    // refused as control characters.
    if (std::any_of(url.begin(), url.end(), [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == 0x7f; }))
        return false;
    const size_t colon = url.find(':');
    if (colon == std::string::npos || url.compare(colon + 1, 2, "//") != 0 || url.size() <= colon + 3) return false;
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return scheme == "https" || scheme == "market";
}

// Refused addresses come from outside; escaping keeps them from faking log lines.
std::string Printable(const std::string& text) {
    std::string printable;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) {
            // An escape such as \x0a takes four characters and the terminator.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", static_cast<unsigned char>(c));
            printable += escaped;
        } else {
            printable += c;
        }
    }
    return printable;
}

// The XDG folder `variable` names, else `fallback` in the home folder. Relative XDG paths are to be ignored.
std::string UserFolder(const char* variable, const char* fallback) {
    if (const std::string folder = Environment(variable); !folder.empty() && folder.front() == '/') return folder;
    std::string home = Environment("HOME");
    if (home.empty()) {
        // Without HOME the user database is asked; if that has no folder either, the result is
        // relative to the current folder.
        const passwd* user = ::getpwuid(::getuid());
        home = user && user->pw_dir ? user->pw_dir : ".";
    }
    return home + "/" + fallback;
}

}  // namespace

PlatformKind Application::platform() { return State().platform; }

void Application::SetPlatform(PlatformKind platform) { State().platform = platform; }

std::string Application::dataFolder() {
    // SetDataFolder stores the path before it tries to create the folder, so there is a value to
    // return even when creating fails.
    if (!State().dataFolder) SetDataFolder(DefaultDataFolder());
    return *State().dataFolder;
}

bool Application::SetDataFolder(const std::string& path) {
    State().dataFolder = path;
    return Directory::CreateDirectory(path);
}

std::string Application::DefaultDataFolder() { return UserFolder("XDG_DATA_HOME", ".local/share") + "/racer"; }

std::string Application::DefaultCachePath() { return UserFolder("XDG_CACHE_HOME", ".cache") + "/racer"; }

std::string Application::programFolder() {
    std::error_code error;
    // The link leads to the running binary wherever it was started from; the error code keeps a
    // failed read from throwing.
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : binary.parent_path().string();
}

std::string Application::dataPath() {
    // Taken as it is, with no check that the folder exists.
    if (std::string assets = Environment("RACER_ASSETS"); !assets.empty()) return assets;
    if (const std::filesystem::path program = programFolder(); !program.empty()) {
        std::error_code error;
        // For /opt/racer/bin/racer this tries /opt/racer/bin/assets, then /opt/racer/assets. A
        // folder that cannot be examined counts as not there.
        for (const std::filesystem::path& folder : {program, program.parent_path()}) {
            if (std::filesystem::is_directory(folder / "assets", error)) return (folder / "assets").string();
        }
    }
    return RACER_SOURCE_ASSETS;
}

AppConfigResult Application::LoadConfig() { return LoadConfig(dataPath() + "/config.json"); }

AppConfigResult Application::LoadConfig(const std::string& path) { return AppConfig::Load(path); }

const AppConfig& Application::config() {
    AppState& state = State();
    if (!state.config) {
        AppConfigResult result = LoadConfig();
        if (!result.config) Debug::LogError(result.error + "; using the built-in settings");
        // The built-in values are stored too, so a faulty file is read and logged once and not
        // again at every call.
        state.config = result.config.value_or(AppConfig{});
    }
    return *state.config;
}

void Application::SetConfig(const AppConfig& config) { State().config = config; }

std::string Application::identifier() { return config().identifier; }

// The answer comes from the settings alone; no network is probed.
NetworkReachability Application::internetReachability() {
    return config().internetReachable ? NetworkReachability::ReachableViaLocalAreaNetwork
                                      : NetworkReachability::NotReachable;
}

bool Application::OpenAddress(const std::string& url) {
    if (!IsOpenable(url)) {
        Debug::LogWarning("OpenAddress refused \"" + Printable(url) + "\": only https: and market: addresses are opened");
        return false;
    }
    Debug::Log("OpenAddress " + url);
    // Asked before the launcher, so a test with an opener starts no program.
    if (const auto& opener = State().urlOpener) {
        opener(url);
        return true;
    }
    // Having no display counts as success, since the address has been logged; only a launch that
    // fails gives false.
    return !UrlLauncher::CanLaunch() || UrlLauncher::Launch(url);
}

void Application::SetUrlOpenerForTests(std::function<void(const std::string&)> opener) {
    State().urlOpener = std::move(opener);
}

// Only raises a flag: the code that runs the frames has to ask quitRequested() and stop by itself.
void Application::Quit() { State().quitRequested = true; }

bool Application::quitRequested() { return State().quitRequested; }

// Reset field by field because the atomic makes AppState impossible to assign as a whole; a new
// field needs its own line here.
void Application::ResetForTests() {
    AppState& state = State();
    state.platform = PlatformKind::Desktop;
    state.dataFolder.reset();
    state.config.reset();
    state.urlOpener = nullptr;
    state.quitRequested = false;
}
