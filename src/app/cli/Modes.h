#pragma once

struct LaunchOptions;

// The program's modes, each asked for by its option; the game itself when none is.
enum class Mode { ValidateLevels, Campaign, Sweep, CaptureCarImages, DriveTest, Replay, Autoplay, Game };

// The mode the options ask for: of those whose option was given, the first in the table.
Mode ChooseMode(const LaunchOptions& options);
// Runs the mode the options ask for; its exit code. argv is this process's own command line,
// which a sweep passes on to its children.
int RunMode(const LaunchOptions& options, int argc, const char* const* argv);
