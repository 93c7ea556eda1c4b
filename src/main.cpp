/*
 * Parses the command line, then runs the mode unless parsing already yields an exit code.
 */
#include "app/cli/LaunchOptions.h"
#include "app/cli/Modes.h"

int main(int argc, char** argv) {
    LaunchOptions options;
    if (auto exitCode = ParseLaunchOptions(argc, argv, options)) return *exitCode;
    return RunMode(options, argc, argv);
}
