#pragma once

struct LaunchOptions;

// `--replay FILE`: the recorded run again, from the save, preferences and best runs it started
// from, with its seed, options and input, frame by frame on its frame times; headless, off-screen
// or in a window. Prints each race's table and writes them to --results-json as the autoplay does.
// A recording that cannot be read, or was made with other data, is refused (exit 1).
int RunReplay(const LaunchOptions& options);
