#pragma once

#include "platform/input/InputRecording.h"

#include <optional>
#include <string>
#include <vector>

struct LaunchOptions;

// The command-line options that decide a run besides its seed and input (the platform, the
// screen, the first scene, the network and the ad network), as a recording keeps them.
namespace RecordedOptions {
// The option names, each with its value; `firstScene` is the scene the run starts at.
std::vector<InputRecording::Setting> Of(const LaunchOptions& options, int firstScene);
// Whether the command line gave one of them (or another option a replay takes from its file).
bool IsRecorded(const std::string& option);
// Sets them on `options` as the command line would; the reason when a name is none of them or
// a value is one the command line would refuse.
std::optional<std::string> Apply(const std::vector<InputRecording::Setting>& settings, LaunchOptions& options);
}  // namespace RecordedOptions
