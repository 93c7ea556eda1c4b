#pragma once

struct LaunchOptions;

// `--autoplay`: the game with the scripted finger playing, its table printed at the end and the
// races written to --results-json. Exit code 1 when it stopped short or a file was not written.
int RunAutoplay(const LaunchOptions& options);
