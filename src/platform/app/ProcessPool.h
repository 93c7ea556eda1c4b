#pragma once

#include <string>
#include <vector>

// Runs programs as child processes, a few at a time, each with its output in a file of its own.
// The programs are started directly (no shell), so nothing in their arguments is interpreted.
class ProcessPool {
public:
    struct Command {
        std::vector<std::string> argv;  // argv[0] is the program: a path, or a name looked up in PATH
        std::string outputPath;         // standard output and error go here
    };

    // The exit code of every command in order: 0 ... 255, 128 + the signal for one that was
    // killed, -1 for one that could not be started (its reason written to its output file).
    static std::vector<int> Run(const std::vector<Command>& commands, int jobs);

    // The running program's own file, for starting copies of it.
    static std::string SelfPath();
};
