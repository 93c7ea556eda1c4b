#pragma once

struct LaunchOptions;

// `--drive-test N`: level N driven by bots alone, each car's time or where it got stuck printed.
// Exit code 1 when a car got stuck or the screenshot asked for was not saved.
int RunDriveTest(const LaunchOptions& options);
